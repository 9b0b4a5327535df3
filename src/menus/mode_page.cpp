/*
 * Fills and drives the page where a run's mode is picked. Build collects the cards under
 * mode_card_parent into the main menu's list and refreshes each from the profile: lock, play
 * count, constellation markers and completion. A card that is switched on stores itself and its
 * level in the menu and has the constellation summary redrawn. Opening and leaving the page switch
 * the page objects and set the menu's panel_state. The list is fetched through Cards() at each
 * use, so the search and the navigation linking find nothing until it is filled.
 */
#include "src/menus/mode_page.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/culture_info.h"
#include "engine/app/number_text.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/mode_rules.h"
#include "src/hud/menu_list_navigator.h"
#include "src/menus/character_grid.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/stage_card.h"
#include "src/menus/stage_select_menu.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<ModeCardMarker> ModeCardMarker::fields{{"icon", &ModeCardMarker::icon}};
ENGINE_COMPONENT(ModeCardMarker);

// The run-time members markers, status_key and status_key_taken are not in the table.
const engine::FieldTable<ModeCard> ModeCard::fields{
    {"progress_bar", &ModeCard::progress_bar},
    {"percent_text", &ModeCard::percent_text},
    {"completed_behaviour", &ModeCard::completed_behaviour},
    {"toggle", &ModeCard::toggle},
    {"locked_look_a", &ModeCard::locked_look_a},
    {"locked_look_b", &ModeCard::locked_look_b},
    {"status_text", &ModeCard::status_text},
    {"lock_text", &ModeCard::lock_text},
    {"play_count_text", &ModeCard::play_count_text},
    {"unlocked_look", &ModeCard::unlocked_look},
    {"required_mode_kind", &ModeCard::required_mode_kind},
    {"mode_kind", &ModeCard::mode_kind},
    {"no_constellation", &ModeCard::no_constellation},
    {"marker_parent", &ModeCard::marker_parent},
    {"marker_area", &ModeCard::marker_area},
    {"run_scene_name", &ModeCard::run_scene_name}};
ENGINE_COMPONENT(ModeCard);

const engine::FieldTable<ModePage> ModePage::fields{
    {"mode_card_parent", &ModePage::mode_card_parent},
    {"marker_prefab", &ModePage::marker_prefab},
    {"mode_page", &ModePage::mode_page},
    {"mode_page_frame", &ModePage::mode_page_frame},
    {"character_page_a", &ModePage::character_page_a},
    {"main_buttons_a", &ModePage::main_buttons_a},
    {"constellation_page", &ModePage::constellation_page},
    {"character_detail_panel", &ModePage::character_detail_panel},
    {"side_list", &ModePage::side_list},
    {"stage_hint_graphics", &ModePage::stage_hint_graphics},
    {"constellation_info_group", &ModePage::constellation_info_group},
    {"no_constellation_objects", &ModePage::no_constellation_objects},
    {"constellation_name_text", &ModePage::constellation_name_text},
    {"constellation_description_text", &ModePage::constellation_description_text},
    {"constellation_icon", &ModePage::constellation_icon}};
ENGINE_COMPONENT(ModePage);

namespace {

// An unset reference is skipped, so callers can pass optional page parts without testing them
// first.
void SetPageActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The colour is read back and only its alpha replaced, so the graphic keeps its own tint.
void SetAlpha(const engine::Ref<engine::Graphic>& graphic, float alpha) {
  if (!graphic) return;
  engine::Color c = graphic->color();
  c.a = alpha;
  graphic->set_color(c);
}

// The best completion percentage of a mode order; 0 for an order the profile does not hold.
float ModeProgress(int order) {
  const auto& progress = GameState::mode_progress;
  return order >= 0 && order < static_cast<int>(progress.size()) ? progress[static_cast<std::size_t>(order)] : 0.0f;
}

}  // namespace

void ModeCard::OnToggleChanged() {
  // A toggle going off is ignored. When the choice moves between cards, the card being left
  // therefore cannot overwrite the menu's choice, whichever handler runs last.
  if (!toggle || !toggle->is_on()) return;
  auto menu = GameState::main_menu;
  if (!menu) return;
  menu->selected_mode_card = engine::Ref<ModeCard>(this);
  menu->SetRunScene(Level());
  menu->ShowConstellationSummary(no_constellation);
}

std::string ModeCard::Level() const { return run_scene_name.empty() ? kVariantARunSceneName : run_scene_name; }

// Returns the list itself, not a copy, so Build edits the menu's own cards. Without a menu the
// shared fallback is emptied at each call, and whatever was pushed into it is gone by the next
// one.
std::vector<engine::Ref<ModeCard>>& ModePage::Cards() {
  static std::vector<engine::Ref<ModeCard>> none;
  MainMenu* menu = game_object()->GetComponent<MainMenu>().get();
  if (menu == nullptr) {
    none.clear();
    return none;
  }
  return menu->mode_cards;
}

// Rebuilds the list with one entry per child, so a card's index is its place under the parent.
// RefreshEntryCard depends on that, because index 0 is the card that is never locked.
void ModePage::Build() {
  Cards().clear();
  if (!mode_card_parent) return;
  for (int m = 0; m < mode_card_parent->child_count(); ++m)
    Cards().push_back(mode_card_parent->GetChild(m)->GetComponent<ModeCard>());
  // Refreshing waits until the list is complete, since a locked card searches all the others for
  // the mode it requires.
  for (int m = 0; m < static_cast<int>(Cards().size()); ++m) RefreshEntryCard(m);
}

// Brings one card up to date with the profile and can be repeated at any time; an index outside
// the list or an empty entry is ignored. It ends by setting the toggle on for card 0 and off for
// any other, so refreshing a card that was chosen also switches it off.
void ModePage::RefreshEntryCard(int index) {
  if (index < 0 || index >= static_cast<int>(Cards().size())) return;
  engine::Ref<ModeCard> card = Cards()[static_cast<std::size_t>(index)];
  if (!card) return;
  ModeCard& c = *card;
  // The status text's own key is saved once, before the lock text can replace it. Without the
  // taken flag, a second refresh of a locked card would save the locked key as the original.
  if (c.status_text && !c.status_key_taken) {
    c.status_key = c.status_text->text();
    c.status_key_taken = true;
  }

  // Lock; card 0 is never locked. An unlocked card gets the unlocked look back, so a mode
  // that unlocks while the menu is open shows as open.
  const bool locked = index >= 1 && !ModeRules::IsModeRankReached(c.required_mode_kind);
  if (locked) {
    SetAlpha(c.GetComponent<engine::Graphic>(), 0.8f);
    SetAlpha(c.status_text, 0.8f);
    Localization::SetText(c.status_text, kLockedTextKey);
    Localization::SetText(c.lock_text, kLockFormatKey);
    // The plain lock text set above stays unless the required mode has a card whose own
    // requirement is met. If this card needs kind 3 and the card of kind 3 is open, the text
    // becomes the requirement format with "> " and that mode's name; if kind 3 is itself locked,
    // its name is not given away.
    for (const auto& other : Cards()) {
      if (!other || other->mode_kind != c.required_mode_kind) continue;
      if (!ModeRules::IsModeRankReached(other->required_mode_kind)) continue;
      const std::string mode_name = Localization::Translate({}, ModeRules::GetModeName(c.required_mode_kind));
      Localization::SetText(c.lock_text, kRequirementFormatKey, {std::string(kRequirementPrefix), mode_name});
    }
  } else {
    SetAlpha(c.GetComponent<engine::Graphic>(), 1.0f);
    SetAlpha(c.status_text, 1.0f);
    if (c.status_text && c.status_key_taken) Localization::SetText(c.status_text, c.status_key);
  }
  // A locked card keeps its place in the list but its toggle takes no input.
  if (c.toggle) c.toggle->set_interactable(!locked);
  SetPageActive(c.unlocked_look, !locked);
  SetPageActive(c.locked_look_a, locked);
  SetPageActive(c.locked_look_b, locked);
  if (c.play_count_text) c.play_count_text->game_object()->SetActive(!locked);

  // Play count (the best run value of the mode kind).
  const auto& counts = GameState::stats.stage_counts;
  // A kind outside the table counts as zero plays, and zero clears the text instead of showing a
  // 0.
  int count = 0;
  if (c.mode_kind >= 0 && c.mode_kind < static_cast<int>(counts.size())) count = counts[static_cast<std::size_t>(c.mode_kind)];
  if (count > 0) {
    Localization::SetText(c.play_count_text, kPlayCountFormatKey, {count});
  } else if (c.play_count_text) {
    c.play_count_text->set_text("");
  }

  // Markers of the constellations completed in the mode.
  RefreshMarkers(c);

  // Progress.
  const int order = ModeRules::GetModeOrder(c.mode_kind);
  // Orders above 16 skip this whole block, so their bar, percentage and no_constellation flag stay
  // as they were. A negative order does enter it, and ModeProgress gives it 0, which shows as
  // incomplete.
  if (order <= 16) {
    const float x = ModeProgress(order);
    // Progress is a percentage. A value of 45 shows the percentage text and fills the bar to 0.45.
    // The limit lies just under 100, so a sum that rounding leaves slightly short, such as
    // 99.99995, still counts as complete.
    if (x < kCompleteProgress) {
      if (c.completed_behaviour) c.completed_behaviour->set_enabled(false);
      if (c.percent_text) {
        c.percent_text->set_enabled(true);
        c.percent_text->set_text(engine::NumberText::Format(x, engine::CultureInfo::Get("")) + kPercentSign);
      }
      // This replaces the value loaded from the field table. OnToggleChanged passes it on, so
      // choosing an incomplete mode shows the summary for no constellation.
      c.no_constellation = true;
    } else {
      if (c.completed_behaviour) c.completed_behaviour->set_enabled(true);
      if (c.percent_text) c.percent_text->set_enabled(false);
      c.no_constellation = false;
    }
    if (c.progress_bar) c.progress_bar->set_fill_amount(x * 0.01f);
  }

  // Card 0 is the chosen card after a refresh.
  if (c.toggle) c.toggle->set_is_on(index == 0);
}

void ModePage::RefreshMarkers(ModeCard& card) {
  // The markers are made once and then reused: every refresh shows exactly the constellations
  // completed now.
  std::vector<int> keys;
  const auto& per_mode = GameState::stats.constellations_per_level;
  if (card.mode_kind >= 0 && card.mode_kind < static_cast<int>(per_mode.size())) {
    const BoolArray& flags = per_mode[static_cast<std::size_t>(card.mode_kind)];
    // Marking starts at 1 and ends at the lower of 35 and the last flag: 20 flags give 1 to 19, 50
    // flags give 1 to 35. An empty flag list gives -1, and the loop does not run.
    const int last = std::min(kMaxMarkedConstellation, static_cast<int>(flags.size()) - 1);
    for (int k = 1; k <= last; ++k)
      if (flags[static_cast<std::size_t>(k)]) keys.push_back(k);
  }
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // The list grows by one only when a marker is missing at this position, so i never runs past
    // its end. With no prefab or parent the loop stops, after the markers that already exist have
    // been filled.
    if (i == card.markers.size()) {
      if (!marker_prefab || !card.marker_parent) break;
      card.markers.push_back(engine::Object::Instantiate(marker_prefab, card.marker_parent, false));
    }
    engine::Ref<ModeCardMarker> marker = card.markers[i];
    if (!marker) continue;
    marker->game_object()->SetActive(true);
    // Without a table the marker gets a default record, which also replaces what a reused marker
    // held from an earlier refresh.
    const Constelation_Data record = GameState::constellation_table
                                         ? GameState::constellation_table->Get(ConstellationId{keys[i]})
                                         : Constelation_Data{};
    if (marker->icon) marker->icon->set_sprite(record.art);
    marker->record = record;
  }
  // Markers left over from a longer earlier list are hidden and kept for reuse: with five made and
  // three keys now, those at 3 and 4 go dark.
  for (std::size_t i = keys.size(); i < card.markers.size(); ++i)
    if (card.markers[i]) card.markers[i]->game_object()->SetActive(false);
  SetPageActive(card.marker_area, !keys.empty());
}

// Puts the menu into panel state 5 and shows the mode page in place of the character, button and
// constellation pages. With focus_completed set and a constellation selected (0 stands for none),
// it also moves the choice to a completed mode, the kind whose summary shows a constellation.
void ModePage::OpenModePage(bool focus_completed) {
  auto menu = GameState::main_menu;
  if (!menu) return;
  menu->character_confirmed = false;
  menu->panel_state = 5;
  SetPageActive(character_page_a, false);
  SetPageActive(main_buttons_a, false);
  SetPageActive(constellation_page, false);
  SetPageActive(mode_page, true);
  SetPageActive(mode_page_frame, true);
  if (!focus_completed || GameState::selected_constellation == 0) return;
  if (engine::Ref<ModeCard> completed = FindCompletedModeCard()) {
    // The completed card goes on before the others go off, so there is no moment in between with
    // every toggle off.
    if (completed->toggle) completed->toggle->set_is_on(true);
    ShowConstellationSummary(false);
    for (const auto& card : Cards())
      if (card && card != completed && card->toggle) card->toggle->set_is_on(false);
    if (menu->constellation_panel) menu->constellation_panel->RefreshShownDetail();
  } else if (menu->constellation_panel) {
    // No mode is complete, so no card could use the selected constellation, and the panel is told
    // to clear it.
    menu->constellation_panel->ClearCurrent(kClearedDescriptionKey);
  }
}

// Takes the first match in card order, or an empty reference when there is none. The limit of 17
// matches the one in RefreshEntryCard, so only modes whose completion the cards display are
// considered.
engine::Ref<ModeCard> ModePage::FindCompletedModeCard() {
  for (const auto& card : Cards()) {
    if (!card) continue;
    const int order = ModeRules::GetModeOrder(card->mode_kind);
    if (order < 17 && ModeProgress(order) >= kCompleteProgress) return card;
  }
  return {};
}

// There are three ways back. While tutorials are shown, the main page opens and this page is
// hidden here; in variant B the main page call is all that is needed; otherwise the player returns
// to the character page in panel state 3.
void ModePage::BackFromModePage() {
  auto menu = GameState::main_menu;
  if (!menu) return;
  // The page itself goes with its frame: its cards and buttons are the frame's siblings and would
  // take the clicks meant for the page below.
  if (GameState::show_tutorials) {
    menu->ShowMainPage();
    SetPageActive(mode_page_frame, false);
    SetPageActive(mode_page, false);
    return;
  }
  if (GameState::IsVariantB()) {
    menu->ShowMainPage();
    return;
  }
  menu->panel_state = 3;
  SetPageActive(character_detail_panel, false);
  SetPageActive(mode_page_frame, false);
  SetPageActive(mode_page, false);
  SetPageActive(character_page_a, true);
  // The grid serves only as a test that the menu has one. Each cell then returns to its normal
  // look, so no highlight from the earlier choice remains.
  if (auto grid = menu->GetComponent<CharacterGrid>()) {
    for (const auto& cell : menu->character_cells) {
      if (!cell) continue;
      if (cell->highlight) cell->highlight->set_enabled(false);
      if (cell->normal) cell->normal->set_enabled(true);
    }
  }
}

// Enters panel state 5 and prepares the stage list. The state is set before the list is checked,
// so it changes even when there are no stage cards to show.
void ModePage::OpenStageSelection() {
  auto menu = GameState::main_menu;
  if (!menu) return;
  menu->character_confirmed = false;
  menu->panel_state = 5;
  auto stage_select = menu->stage_select;
  if (!stage_select || stage_select->cards.empty()) return;
  // The first card that is on wins; if none is on, the choice falls to card 0, which exists
  // because an empty list returned above.
  int chosen = 0;
  for (int i = 0; i < static_cast<int>(stage_select->cards.size()); ++i) {
    const auto& card = stage_select->cards[static_cast<std::size_t>(i)];
    if (card && card->toggle && card->toggle->is_on()) {
      chosen = i;
      break;
    }
  }
  // The handler is called directly because a toggle that is already on has no change to report,
  // and the card's choice would otherwise not be applied.
  if (auto card = stage_select->cards[static_cast<std::size_t>(chosen)]) card->OnToggleChanged();
  stage_select->selected_card_index = chosen;
  if (stage_select->stats_panel) stage_select->stats_panel->RefreshStatRows();
  stage_select->WireCardNavigation();
  stage_select->ScrollToOwnRow();
  stage_select->ScrollToSelectedCard();
}

// Shows either the fixed texts for no constellation or the selected constellation's record. The
// info group and no_constellation_objects are switched in opposition, so a new element for one
// case belongs in the matching set.
void ModePage::ShowConstellationSummary(bool none) {
  if (none) {
    Localization::SetText(constellation_name_text, kNoConstellationNameKey);
    Localization::SetText(constellation_description_text, kNoConstellationDescriptionKey);
    SetPageActive(constellation_info_group, false);
    for (const auto& o : no_constellation_objects) SetPageActive(o, true);
    return;
  }
  const Constelation_Data record = GameState::constellation_table
                                       ? GameState::constellation_table->Get(ConstellationId{GameState::selected_constellation})
                                       : Constelation_Data{};
  Localization::SetText(constellation_name_text, record.name);
  Localization::SetText(constellation_description_text, record.description);
  SetPageActive(constellation_info_group, true);
  if (constellation_icon) constellation_icon->set_sprite(record.art);
  for (const auto& o : no_constellation_objects) SetPageActive(o, false);
}

// Chains the cards vertically in list order and leads each one right to the side list's first
// entry. At card 1, its up becomes card 0 and card 0's down becomes card 1. An entry without a
// toggle breaks the chain, since links are made only between direct neighbours.
void ModePage::LinkModeCardNavigation() {
  engine::Ref<engine::Selectable> side;
  if (side_list && !side_list->items.empty()) side = side_list->items.front();
  for (std::size_t i = 0; i < Cards().size(); ++i) {
    const auto& card = Cards()[i];
    if (!card || !card->toggle) continue;
    // Navigation is copied, edited and written back, so directions not set here keep their earlier
    // targets.
    engine::Navigation nav = card->toggle->navigation();
    if (side) nav.select_on_right = side;
    if (i > 0 && Cards()[i - 1] && Cards()[i - 1]->toggle) {
      auto previous = Cards()[i - 1]->toggle;
      nav.select_on_up = previous;
      // The previous card's links were stored in the last pass. Reading them again here keeps its
      // up and right while its down is added.
      engine::Navigation above = previous->navigation();
      above.select_on_down = card->toggle;
      previous->set_navigation(above);
    }
    card->toggle->set_navigation(nav);
  }
}

void ModePage::SetHintAlpha(float alpha) {
  for (const auto& g : stage_hint_graphics) SetAlpha(g, alpha);
}

// The menu's flag and the dimming of the hint always change together, here and in
// SetStageNotReady; setting stage_ready elsewhere would leave the hint showing the wrong state.
void ModePage::SetStageReady() {
  if (auto menu = GameState::main_menu) menu->stage_ready = true;
  SetHintAlpha(1.0f);
}

void ModePage::SetStageNotReady() {
  if (auto menu = GameState::main_menu) menu->stage_ready = false;
  SetHintAlpha(0.5f);
}

}  // namespace game
