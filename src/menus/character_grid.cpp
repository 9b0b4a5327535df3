/*
 * Builds the character cells and carries a character from display to selection or purchase.
 * Methods take a position in the grid, which KeyAt turns into the character key that indexes
 * states, mastery and tables. The cells live in the MainMenu on the same object, and button
 * listeners come back through GameState::main_menu. State 0 is locked, 1 can be bought and 2 is
 * owned. A purchase changes the state first and then redraws through ShowCharacterItems, which
 * also sets the prestige flags for the next run.
 */
#include "src/menus/character_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/prestige_level_row.h"
#include "src/profile/collection_book.h"
#include "src/run/character_stats.h"
#include "src/run/stats_panel.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<CharacterCell> CharacterCell::fields{
    {"name_text", &CharacterCell::name_text},         {"portrait", &CharacterCell::portrait},
    {"highlight", &CharacterCell::highlight},         {"normal", &CharacterCell::normal},
    {"button", &CharacterCell::button},               {"unlocked_look", &CharacterCell::unlocked_look},
    {"locked_look", &CharacterCell::locked_look},     {"owned_mark", &CharacterCell::owned_mark},
    {"percent_text", &CharacterCell::percent_text},   {"progress_bar", &CharacterCell::progress_bar},
    {"bar_end", &CharacterCell::bar_end}};
ENGINE_COMPONENT(CharacterCell);

const engine::FieldTable<CharacterGrid> CharacterGrid::fields{
    {"cell_prefab", &CharacterGrid::cell_prefab},
    {"cell_parent_a", &CharacterGrid::cell_parent_a},
    {"character_item_cards", &CharacterGrid::character_item_cards},
    {"detail_panel", &CharacterGrid::detail_panel},
    {"select_button", &CharacterGrid::select_button},
    {"select_label", &CharacterGrid::select_label},
    {"extra_object", &CharacterGrid::extra_object},
    {"name_text", &CharacterGrid::name_text},
    {"weapon_text", &CharacterGrid::weapon_text},
    {"description_text", &CharacterGrid::description_text},
    {"stat_bars", &CharacterGrid::stat_bars}};
ENGINE_COMPONENT(CharacterGrid);

namespace {

const engine::Color kOwnedNameColour{0.949f, 0.455f, 0.0039f, 1.0f};
const engine::Color kPurchasableNameColour{0.5f, 0.5f, 0.5f, 1.0f};

void SetGridActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void PlayGridSound(const char* name) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

std::string PercentText(float ratio) {
  return std::to_string(static_cast<int>(std::lround(ratio * 100.0f))) + CharacterGrid::kPercentSign;
}

}  // namespace

// Looked up on the grid's own object, so the two components must sit together; the callers handle
// null.
MainMenu* CharacterGrid::Menu() const { return game_object()->GetComponent<MainMenu>().get(); }

// Null for an index outside the list and also for a position whose cell was not created.
CharacterCell* CharacterGrid::CellAt(int index) const {
  const MainMenu* m = Menu();
  if (m == nullptr || index < 0 || index >= static_cast<int>(m->character_cells.size())) return nullptr;
  return m->character_cells[static_cast<std::size_t>(index)].get();
}

// Turns a grid position into a character key, or -1 when there is none. With the order {4, 0, 7},
// index 1 gives key 0 and index 3 gives -1.
int CharacterGrid::KeyAt(int index) const {
  // Only variant A builds the grid and keeps its order; variant B's character page reads the
  // variant's order from the table.
  if (character_order.empty()) return index >= 0 ? StartingPassiveTable::GetCharacterAt(index) : -1;
  if (index < 0 || index >= static_cast<int>(character_order.size())) return -1;
  return character_order[static_cast<std::size_t>(index)];
}

// A key outside the list, including the -1 from KeyAt, counts as state 0 and so as locked.
int CharacterGrid::StateOf(int key) {
  const auto& states = GameState::character_states;
  return key >= 0 && key < static_cast<int>(states.size()) ? states[static_cast<std::size_t>(key)] : 0;
}

// Mastery as a share of the target, not capped: 150 against a target of 100 gives 1.5. A key
// outside the list counts as 0 mastery.
float CharacterGrid::MasteryRatio(int key) {
  const auto& mastery = GameState::character_counts;
  const int value = key >= 0 && key < static_cast<int>(mastery.size()) ? mastery[static_cast<std::size_t>(key)] : 0;
  // Both sides are cast first, since a division of integers would drop the fraction.
  return static_cast<float>(value) / static_cast<float>(GameState::GetModeTarget(true));
}

void CharacterGrid::BuildCharacterGrid() {
  MainMenu* m = Menu();
  if (m == nullptr) return;
  m->focused_character = -1;
  if (!GameState::starting_passive_table) return;
  const StartingPassiveTable& table = *GameState::starting_passive_table;
  character_order = StartingPassiveTable::GetCharacterOrder();
  // Sized before the loop, so cell i always belongs to character_order[i], and a loop that stops
  // early leaves empty references instead of a shorter list.
  m->character_cells_a.assign(character_order.size(), {});
  for (std::size_t i = 0; i < character_order.size(); ++i) {
    const int key = character_order[i];
    const int state = StateOf(key);
    if (!cell_prefab || !cell_parent_a) break;
    engine::Ref<CharacterCell> cell = engine::Object::Instantiate(cell_prefab, cell_parent_a, false);
    m->character_cells_a[i] = cell;
    // States 1 and 2 share the unlocked look; a character still to be bought is told apart by the
    // grey name set further down.
    if (state != 0) {
      SetGridActive(cell->locked_look, false);
      SetGridActive(cell->unlocked_look, true);
      if (cell->portrait) cell->portrait->set_sprite(table.GetSprite(CharacterId{key}));
      SetGridActive(cell->owned_mark, true);
      const float r = MasteryRatio(key);
      if (cell->percent_text) cell->percent_text->set_text(PercentText(r));
      if (cell->progress_bar) cell->progress_bar->set_fill_amount(r);
      // The bar's end is switched off when the bar is practically empty or full; the small margin
      // allows for float rounding. At 0.5 it is left as it is.
      if (cell->bar_end && (r > 0.9999f || r < 0.0001f)) cell->bar_end->set_enabled(false);
    } else {
      SetGridActive(cell->locked_look, true);
      SetGridActive(cell->unlocked_look, false);
      if (cell->button) cell->button->set_interactable(false);
      SetGridActive(cell->owned_mark, false);
    }
    const int weapon = static_cast<int>(CharacterStats::GetStartingWeaponId(key));
    Localization::SetText(cell->name_text, WeaponBase::GetWeaponName(weapon));
    if (state == 1 && cell->name_text) cell->name_text->set_color(kPurchasableNameColour);
    if (cell->button) {
      const int index = static_cast<int>(i);
      // The listener keeps only a copy of the position and looks the menu up at the click, so it
      // depends neither on the loop variable nor on this grid object.
      cell->button->on_click().AddListener([index] {
        if (auto menu = GameState::main_menu) menu->ShowCharacterDetails(index);
      });
    }
  }
  // CellAt and HighlightCell read character_cells, so the new cells become visible to them only
  // with this assignment.
  m->character_cells = m->character_cells_a;
}

// Fills the detail view for one position. Focus, panel and click sound come first and happen even
// when the position has no character.
void CharacterGrid::ShowCharacterDetails(int index) {
  if (MainMenu* m = Menu()) m->focused_character = index;
  SetGridActive(detail_panel, true);
  PlayGridSound(kClickSound);
  if (!GameState::starting_passive_table) return;
  const int key = KeyAt(index);
  if (key < 0) return;
  const int weapon = static_cast<int>(CharacterStats::GetStartingWeaponId(key));
  const int state = StateOf(key);
  if (select_button) {
    // The button is shared by all characters. Without clearing it, one click would also select
    // those whose details were opened earlier.
    select_button->on_click().RemoveAllListeners();
    select_button->on_click().AddListener([index] {
      if (auto menu = GameState::main_menu) menu->SelectCharacter(index);
    });
    // This listener does no check of its own; it relies on the button being made non-interactable
    // below when the state is 0.
    select_button->on_click().AddListener([] {
      if (auto menu = GameState::main_menu) menu->character_confirmed = true;
    });
  }
  Localization::SetText(name_text, GameState::starting_passive_table->GetName(CharacterId{key}));
  // The weapon name is itself a key, so it is translated first and then inserted into the
  // translated line.
  Localization::SetText(weapon_text, kWeaponLineKey,
                        {Localization::Translate(weapon_text, WeaponBase::GetWeaponName(weapon))});
  Localization::SetText(description_text, CharacterStats::GetCharacterDescription(key));
  SetGridActive(extra_object, false);
  if (select_label) select_label->set_enabled(true);
  Localization::SetText(select_label, state != 0 ? kSelectTextKey : kLockedTextKey);
  if (select_button) select_button->set_interactable(state != 0);
  HighlightCell(index);
  const float values[4] = {WeaponBase::GetTypeCoefficient(weapon), WeaponBase::GetTypeCoefficientB(weapon),
                           WeaponBase::GetTypeCoefficientC(weapon), WeaponBase::GetTypeCoefficientD(weapon)};
  for (std::size_t b = 0; b < stat_bars.size(); ++b)
    if (stat_bars[b]) stat_bars[b]->set_value(values[b]);
}

// Takes any character whose state is not 0, so state 1 passes as well as 2. A locked or missing
// one changes nothing and the mode page stays closed.
void CharacterGrid::SelectCharacter(int index) {
  if (!GameState::starting_passive_table) return;
  const int key = KeyAt(index);
  if (key < 0 || StateOf(key) == 0) return;
  GameState::selected_character_id = key;
  PlayGridSound(kSelectSound);
  if (auto menu = GameState::main_menu) menu->OpenModePage(true);
}

// Unlike SelectCharacter, this stores the key without looking at its state. A position outside the
// grid stores and returns -1, so the caller can tell.
int CharacterGrid::SetSelectedCharacterKey(int index) {
  GameState::selected_character_id = KeyAt(index);
  return GameState::selected_character_id;
}

// Brings one existing cell and the select label in step with the character's state. The extra
// object and the label are reset even if the cell is missing.
void CharacterGrid::RefreshCharacterCell(int index) {
  SetGridActive(extra_object, false);
  if (select_label) select_label->set_enabled(true);
  CharacterCell* found = CellAt(index);
  if (found == nullptr) return;
  CharacterCell& cell = *found;
  const int key = KeyAt(index);
  // A missing character has key -1 and state 0, so it leaves through this branch and never reaches
  // the sprite lookup below.
  if (StateOf(key) == 0) {
    SetGridActive(cell.locked_look, true);
    SetGridActive(cell.unlocked_look, false);
    if (cell.button) cell.button->set_interactable(false);
    Localization::SetText(select_label, kLockedTextKey);
    return;
  }
  SetGridActive(cell.locked_look, false);
  SetGridActive(cell.unlocked_look, true);
  if (cell.portrait && GameState::starting_passive_table)
    cell.portrait->set_sprite(GameState::starting_passive_table->GetSprite(CharacterId{key}));
  if (cell.button) cell.button->set_interactable(true);
  SetGridActive(cell.owned_mark, true);
  Localization::SetText(select_label, kSelectTextKey);
  // Capped here, so mastery of 1.5 times the target still fills the bar to 1.0 and reads as full
  // in the tests below.
  const float r = std::min(1.0f, MasteryRatio(key));
  if (cell.progress_bar) cell.progress_bar->set_fill_amount(r);
  if (r <= 0.9999f && cell.percent_text) cell.percent_text->set_text(PercentText(r));
  if (cell.bar_end && (r > 0.9999f || r < 0.0001f)) cell.bar_end->set_enabled(false);
}

// Pays one point for the character and marks it owned. The state is not checked here: the caller
// must offer this only for state 1, as the listener in ShowCharacterItems does.
void CharacterGrid::BuyCharacter(int index) {
  // A reference, so the subtraction below changes the profile itself.
  int& points = GameState::stats.stat_36;  // the character points of variant A
  if (points <= 0) return;
  const int key = KeyAt(index);
  auto& states = GameState::character_states;
  if (key < 0 || key >= static_cast<int>(states.size())) return;
  points -= 1;
  auto menu = GameState::main_menu;
  if (menu) menu->ShowCharacterCurrency();
  // Must come before ShowCharacterItems, which then takes its owned branch: it makes the character
  // the selected one and removes the buy button.
  states[static_cast<std::size_t>(key)] = 2;
  CollectionBook::Discover(CollectionBook::EntryIndexOfWeapon(CharacterStats::GetStartingWeaponId(key)));
  // Saved once the payment, the new state and the collection entry are all in place.
  GameState::SaveGame(-1);
  ShowCharacterItems(index);
  CharacterCell* found = CellAt(index);
  // The purchase is already complete at this point; a missing cell only means there is nothing to
  // recolour.
  if (found == nullptr) return;
  CharacterCell& cell = *found;
  SetGridActive(cell.owned_mark, true);
  if (cell.portrait) cell.portrait->set_color(engine::Color{1, 1, 1, 1});
  if (cell.name_text) cell.name_text->set_color(kOwnedNameColour);
}

// Shows a character with its starting weapon, price and prestige cards. It is more than a display:
// an owned character becomes the selected one, and the run's prestige flags are rewritten.
void CharacterGrid::ShowCharacterItems(int index) {
  if (MainMenu* m = Menu()) m->focused_character = index;
  PlayGridSound(kClickSound);
  const int key = KeyAt(index);
  if (key < 0) return;
  auto menu = GameState::main_menu;
  const int weapon = static_cast<int>(CharacterStats::GetStartingWeaponId(key));
  const int state = StateOf(key);
  const auto& values = GameState::stats.character_values;
  // A character without an entry counts as level 0, which still makes the first prestige card
  // full, since the cards are numbered from 0.
  const int attained = key < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(key)] : 0;
  engine::Ref<ItemDetailPanel> detail = menu ? menu->item_detail_panel : engine::Ref<ItemDetailPanel>{};
  engine::Ref<StatsPanel> stats = menu ? menu->stats_panel : engine::Ref<StatsPanel>{};

  // The starting weapon's first level, for the detail panel.
  LevelUpBoxData box;
  box.weapon = weapon;
  box.level = 1;
  if (auto gm = GameState::game_manager; gm && gm->weapon_item_table) {
    const WeaponItemRecord item = gm->weapon_item_table->Get(WeaponId{weapon});
    if (!item.levels.empty()) box.level_row = item.levels.front();
  }

  // The purchase of a purchasable character; an owned one is the menu's character.
  if (state == 1 && detail) {
    detail->SetPrice(1);
    // The buy control may have been hidden by an owned character shown before.
    detail->ShowBuyControls();
    if (detail->buy_button) {
      // The button is reused for each character and the listener holds a position, so the old one
      // must go or a click would buy both.
      detail->buy_button->on_click().RemoveAllListeners();
      detail->buy_button->on_click().AddListener([index] {
        auto m = GameState::main_menu;
        if (!m) return;
        m->BuyCharacter(index);
        auto grid = m->GetComponent<CharacterGrid>();
        // Only gamepad play goes on from here: the purchase has just hidden the buy button, so the
        // focus is moved to the first prestige card.
        if (!grid || !m->input_watcher || !m->input_watcher->IsGamepadScheme()) return;
        if (!grid->character_item_cards.empty() && grid->character_item_cards.front() &&
            grid->character_item_cards.front()->toggle)
          grid->character_item_cards.front()->toggle->Select();
        m->ShowCharacterItems(index);
      });
      if (stats) stats->LinkAllRows(detail->buy_button, 2);
    }
  } else {
    // An owned character is chosen simply by being shown. A locked one skips this and only loses
    // the buy button.
    if (state == 2) {
      GameState::selected_character_id = key;
      if (menu) menu->character_confirmed = true;
    }
    // Nothing to buy: a listener left by a purchasable character shown before would buy that one.
    if (detail && detail->buy_button) {
      detail->buy_button->on_click().RemoveAllListeners();
      detail->buy_button->game_object()->SetActive(false);
    }
  }

  // The detail panel.
  if (detail) {
    detail->FillFromRecord(box);
    // Set after the fill, so the character's name stands whatever title the weapon record brought.
    if (GameState::starting_passive_table) detail->SetTitle(GameState::starting_passive_table->GetName(CharacterId{key}));
  }

  // The prestige cards: full up to the level attained, partial for the next one, empty above.
  const std::vector<PrestigeLevel>* levels = nullptr;
  // May stay null when the manager, the table or the character's entry is missing; the loop below
  // tests for that.
  if (auto gm = GameState::game_manager; gm && gm->prestige_table) levels = gm->prestige_table->Get(CharacterId{key});
  auto& flags = GameState::run_flags_3;
  engine::Ref<engine::Selectable> first_cell_b;
  if (MainMenu* m = Menu(); m != nullptr && !m->character_cells_b.empty() && m->character_cells_b.front())
    first_cell_b = m->character_cells_b.front()->button;
  // Overwritten by each attained card in turn, so it ends as the highest attained one that has a
  // toggle.
  engine::Ref<engine::Selectable> last_attained;
  int shown = 0;
  for (std::size_t j = 0; j < character_item_cards.size(); ++j) {
    engine::Ref<PrestigeLevelRow> card = character_item_cards[j];
    if (!card) continue;
    const int level = static_cast<int>(j);
    float ratio = 0.0f;
    // With attained at 1, cards 0 and 1 get 1.0, card 2 gets its share of the target and card 3
    // stays at 0.
    if (level <= attained) {
      ratio = 1.0f;
    } else if (level == attained + 1) {
      const auto& mastery = GameState::character_counts;
      const int m = key < static_cast<int>(mastery.size()) ? mastery[static_cast<std::size_t>(key)] : 0;
      // The first step has a target of its own: level 1 asks GetModeTarget(false), and every later
      // level asks it with true.
      ratio = static_cast<float>(m) / static_cast<float>(GameState::GetModeTarget(level - 1 != 0));
    }
    // Toggle and flag are cleared first and switched on again only in the last loop, so this card
    // does not keep what another character had set.
    if (card->toggle) card->toggle->set_is_on(false);
    if (j < flags.size()) flags[j] = false;
    if (levels == nullptr || j >= levels->size()) break;
    PrestigeRowData data;
    // Levels count from 0 in the code and from 1 on screen: card 0 reads as level 1.
    data.level = level + 1;
    data.text = Localization::Translate(card->description_text, kPrestigeLevelKey, {level + 1});
    data.progress = ratio;
    data.locked = level > attained;
    card->ShowProgress(data);
    if (state == 1) card->ShowOwnedState();
    if (card->toggle && first_cell_b) {
      // The navigation is read, changed in one direction and written back, so the other directions
      // keep their targets.
      engine::Navigation nav = card->toggle->navigation();
      nav.select_on_up = first_cell_b;
      card->toggle->set_navigation(nav);
    }
    if (level <= attained && card->toggle) last_attained = card->toggle;
    // One past the last card filled, not a count: if card 0 is empty and card 1 is filled, this is
    // 2. It keeps the last loop away from cards whose row data was not filled in this call.
    shown = static_cast<int>(j) + 1;
  }

  // Owned: the stat rows lead left to the last attained level.
  if (state == 2 && stats && last_attained) stats->LinkAllRows(last_attained, 2);

  // Every attained level's effect is on for the next run.
  for (int j = 0; j < shown; ++j) {
    engine::Ref<PrestigeLevelRow> card = character_item_cards[static_cast<std::size_t>(j)];
    if (!card || card->row_data.locked) continue;
    if (card->toggle) card->toggle->set_is_on(true);
    // There may be more cards than flags, so the flag is written only if it exists.
    if (j < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(j)] = true;
  }

  // The chosen cell alone shows its highlight.
  HighlightCell(index);
}

// Turns one cell's highlight on and all others off. A position that matches no cell, such as -1,
// leaves every cell in its normal look.
void CharacterGrid::HighlightCell(int index) {
  MainMenu* m = Menu();
  if (m == nullptr) return;
  for (std::size_t j = 0; j < m->character_cells.size(); ++j) {
    const auto& cell = m->character_cells[j];
    if (!cell) continue;
    const bool on = static_cast<int>(j) == index;
    if (cell->highlight) cell->highlight->set_enabled(on);
    if (cell->normal) cell->normal->set_enabled(!on);
  }
}

}  // namespace game
