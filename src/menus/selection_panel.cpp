/*
 * Drives the pages on which the player picks a character, a loadout of items and a starting weapon
 * before a run. Init builds the entries, then Next leads from the character page (state 1) to the
 * loadout (state 3), to the weapons (state 2) and into the run. The choices live in GameState as
 * selected_character, selected_items and selected_start_index, and the pages are redrawn from
 * them. Selecting another character empties the loadout and re-sorts the weapons, because weapon
 * states are kept per character. Weapon entries belong to positions in weapon_order, not to fixed
 * weapons.
 */
#include "src/menus/loadout_item_detail.h"
#include "src/menus/selection_panel.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/event_system.h"
#include "src/arena/game_manager.h"
#include "src/arena/world_prop.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/character_preview_panel.h"
#include "src/hud/currency_counter.h"
#include "src/hud/level_up_box_data.h"
#include "src/hud/loadout_item_entry.h"
#include "src/hud/ui_selection_helper.h"
#include "src/hud/upgrade_card.h"
#include "src/menus/item_detail_panel.h"
#include "src/menus/main_menu.h"
#include "src/menus/menu_header_tab.h"
#include "src/menus/menu_panel_navigator.h"
#include "src/menus/quick_settings_panel.h"
#include "src/menus/selection_character_entry.h"
#include "src/menus/stage_card.h"
#include "src/menus/start_weapon_entry.h"
#include "src/menus/stat_upgrade_shop.h"
#include "src/profile/unlock_registry.h"
#include "src/run/stats_panel.h"

namespace game {

const engine::FieldTable<SelectionPanel> SelectionPanel::fields{
    {"panel_root", &SelectionPanel::panel_root},
    {"character_page", &SelectionPanel::character_page},
    {"weapon_page", &SelectionPanel::weapon_page},
    {"loadout_page", &SelectionPanel::loadout_page},
    {"default_selectable", &SelectionPanel::default_selectable},
    {"portrait_image", &SelectionPanel::portrait_image},
    {"weapon_image", &SelectionPanel::weapon_image},
    {"second_portrait_image", &SelectionPanel::second_portrait_image},
    {"currency_counter", &SelectionPanel::currency_counter},
    {"level_text", &SelectionPanel::level_text},
    {"name_text", &SelectionPanel::name_text},
    {"text_2", &SelectionPanel::text_2},
    {"loadout_title_text", &SelectionPanel::loadout_title_text},
    {"weapon_name_text", &SelectionPanel::weapon_name_text},
    {"text_4", &SelectionPanel::text_4},
    {"text_5", &SelectionPanel::text_5},
    {"requirement_text", &SelectionPanel::requirement_text},
    {"text_7", &SelectionPanel::text_7},
    {"empty_loadout_message", &SelectionPanel::empty_loadout_message},
    {"page_title_text", &SelectionPanel::page_title_text},
    {"item_detail", &SelectionPanel::item_detail},
    {"weapon_detail", &SelectionPanel::weapon_detail},
    {"upgrade_badge_a", &SelectionPanel::upgrade_badge_a},
    {"upgrade_badge_b", &SelectionPanel::upgrade_badge_b},
    {"weapon_badge", &SelectionPanel::weapon_badge},
    {"character_entry_parent", &SelectionPanel::character_entry_parent},
    {"character_entry_prefab", &SelectionPanel::character_entry_prefab},
    {"roster", &SelectionPanel::roster},
    {"continue_button", &SelectionPanel::continue_button},
    {"extra_object", &SelectionPanel::extra_object},
    {"character_highlights", &SelectionPanel::character_highlights},
    {"character_models", &SelectionPanel::character_models},
    {"fallback_selectable", &SelectionPanel::fallback_selectable},
    {"weapon_entry_parent", &SelectionPanel::weapon_entry_parent},
    {"weapon_entry_prefab", &SelectionPanel::weapon_entry_prefab},
    {"weapon_order", &SelectionPanel::weapon_order},
    {"weapon_models", &SelectionPanel::weapon_models},
    {"loadout_slot_images", &SelectionPanel::loadout_slot_images},
    {"loadout_entry_parent", &SelectionPanel::loadout_entry_parent},
    {"loadout_entry_prefab", &SelectionPanel::loadout_entry_prefab},
    {"stage_card", &SelectionPanel::stage_card}};
ENGINE_COMPONENT(SelectionPanel);

namespace {

// An unassigned reference is skipped, so callers can pass optional scene objects without a check.
void SetPanelActive(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// Switches the component's whole game object, not just the component itself.
template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool on) {
  if (component) component->game_object()->SetActive(on);
}

bool IsActive(const engine::Ref<engine::GameObject>& object) { return object && object->active_self(); }

// The hub's character header, whose two markers tell of upgrades and weapons waiting.
MenuHeaderTab* CharacterHeader() {
  constexpr int kCharacterHeader = 2;
  return MenuPanelNavigator::instance ? MenuPanelNavigator::instance->Header(kCharacterHeader) : nullptr;
}

void PlayPanelSound(const char* name) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, 0, 1.0f);
}

// Without a table the caller gets a default record, so the code that reads its fields needs no
// separate branch.
CharacterData CharacterRecord(int character) {
  return GameState::character_data_table ? GameState::character_data_table->Get(CharacterKind{character})
                                         : CharacterData{};
}

// The rows come from the profile's stats and may be fewer than the character ids, so this must
// hold before character_rows is indexed.
bool HasProgressRow(int character) {
  return character >= 0 && character < static_cast<int>(GameState::stats.arena.character_rows.size());
}

// Gives an empty reference for an index outside the list. The -1 of EntryIndexOfWeapon and
// RosterIndexOf can therefore be passed straight in, and one test of the result covers both "not
// found" and "not assigned".
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : engine::Ref<T>{};
}

}  // namespace

bool SelectionPanel::IsCharacterUnlocked(int character) {
  if (character < 0 || character >= kCharacterKindCount) return false;
  const CharacterData data = CharacterRecord(character);
  // An unlock_id of 0 means the character has no unlock condition and is open from the start.
  return data.unlock_id == 0 || UnlockRegistry::IsUnlocked(UnlockId{data.unlock_id});
}

// 0 is locked, 1 purchasable and 2 owned. A character without a progress row and a weapon outside
// the row both count as locked, so callers may pass ids they have not checked.
int SelectionPanel::WeaponStateOf(int character, int weapon) {
  if (!HasProgressRow(character)) return 0;
  const auto& states = GameState::stats.arena.character_rows[static_cast<std::size_t>(character)].weapon_states;
  if (weapon < 0 || weapon >= static_cast<int>(states.size())) return 0;
  return static_cast<int>(states[static_cast<std::size_t>(weapon)]);
}

// Finds the position at which the weapon stands now; the result is outdated after the next
// SortWeaponOrder. While the entries are not built yet it is -1, because the search stops at the
// shorter list.
int SelectionPanel::EntryIndexOfWeapon(int weapon) const {
  for (std::size_t i = 0; i < weapon_order.size() && i < weapon_entries.size(); ++i)
    if (weapon_order[i] == weapon) return static_cast<int>(i);
  return -1;
}

int SelectionPanel::RosterIndexOf(int character) const {
  for (std::size_t i = 0; i < roster.size(); ++i)
    if (roster[i] == character) return static_cast<int>(i);
  return -1;
}

// Follows the roster's order, not the order of the ids. It falls back to character 0 when none is
// unlocked, and SelectCharacter then still checks that one.
int SelectionPanel::FirstUnlockedCharacter() const {
  for (int id : roster)
    if (IsCharacterUnlocked(id)) return id;
  return 0;
}

// --- Building ---

void SelectionPanel::Init() {
  BuildLoadoutEntries();
  if (auto menu = GameState::main_menu) {
    if (menu->character_preview) menu->character_preview->Build();
    if (menu->stat_upgrade_shop) menu->stat_upgrade_shop->Open();
  }
  // The characters come before the weapons: this step replaces a selected character that is still
  // locked, and the weapons are then sorted and filled for the character that remains.
  BuildCharacterEntries();
  BuildWeaponEntries();
}

void SelectionPanel::BuildLoadoutEntries() {
  // One entry per character item id, so that every item a slot can hold has its entry.
  loadout_entries.assign(static_cast<std::size_t>(kCharacterItemCount), {});
  if (loadout_entry_prefab && loadout_entry_parent) {
    // Entry i stands for item id i, which lets OpenLoadoutPage use an item id as the index. Id 0,
    // the empty slot, gets an entry too so that the numbering holds.
    for (int i = 0; i < kCharacterItemCount; ++i) {
      engine::Ref<LoadoutItemEntry> entry = engine::Object::Instantiate(loadout_entry_prefab, loadout_entry_parent, false);
      loadout_entries[static_cast<std::size_t>(i)] = entry;
      entry->SetEntry(i);
      entry->game_object()->SetActive(false);
    }
  }
  RefreshLoadout();
}

void SelectionPanel::BuildCharacterEntries() {
  // The entries never outnumber the roster, which is what lets the loops here and in
  // OpenCharacterPage read roster[i] for each entry.
  character_entries.assign(std::min(roster.size(), static_cast<std::size_t>(kRosterSize)), {});
  if (character_entry_prefab && character_entry_parent) {
    for (std::size_t i = 0; i < character_entries.size(); ++i) {
      character_entries[i] = engine::Object::Instantiate(character_entry_prefab, character_entry_parent, false);
      character_entries[i]->Fill(roster[i]);
    }
  }
  // The stat rows are built before RefreshCharacter, which goes on to refresh them.
  if (auto menu = GameState::main_menu; menu && menu->stats_panel) menu->stats_panel->BuildRows(-1);
  RefreshCharacter();
}

void SelectionPanel::BuildWeaponEntries() {
  // Ids missing from the configured list are appended, so every weapon has a position. With four
  // weapons, a list of 3, 1 becomes 3, 1, 0, 2.
  for (int id = 0; id < kWeaponCount; ++id)
    if (std::find(weapon_order.begin(), weapon_order.end(), id) == weapon_order.end()) weapon_order.push_back(id);
  SortWeaponOrder();
  weapon_entries.assign(weapon_order.size(), {});
  if (weapon_entry_prefab && weapon_entry_parent) {
    for (std::size_t i = 0; i < weapon_order.size(); ++i)
      weapon_entries[i] = engine::Object::Instantiate(weapon_entry_prefab, weapon_entry_parent, false);
  }
  FillWeaponEntries();
}

// Puts owned weapons first, then purchasable, then locked ones. The sort is stable, so weapons of
// equal state keep their current order: 0, 1, 2, 3 with states 0, 2, 1, 2 becomes 1, 3, 2, 0. Only
// weapon_order moves, so FillWeaponEntries has to run afterwards to give the entries their new
// weapons.
void SelectionPanel::SortWeaponOrder() {
  const int character = GameState::selected_character;
  std::stable_sort(weapon_order.begin(), weapon_order.end(),
                   [character](int a, int b) { return WeaponStateOf(character, a) > WeaponStateOf(character, b); });
}

void SelectionPanel::FillWeaponEntries() {
  const int character = GameState::selected_character;
  // The old button may now show another weapon or be hidden, so the first visible entry is looked
  // up anew on each fill.
  first_weapon_entry = {};
  for (std::size_t i = 0; i < weapon_entries.size() && i < weapon_order.size(); ++i) {
    engine::Ref<StartWeaponEntry> entry = weapon_entries[i];
    if (!entry) continue;
    const int id = weapon_order[i];
    const Weaponary record = GameState::weaponary_table ? GameState::weaponary_table->GetByWeaponId(id) : Weaponary{};
    // Weapons of other categories get no visible entry, but their hidden entry keeps its place so
    // that the indices of weapon_order and weapon_entries still match.
    if (record.category != 1) {
      entry->game_object()->SetActive(false);
      continue;
    }
    entry->game_object()->SetActive(true);
    entry->SetWeapon(id);
    switch (WeaponStateOf(character, id)) {
      case 2: entry->ShowOwned(); break;
      case 1: entry->ShowPurchasable(); break;
      default: entry->ShowLocked(); break;
    }
    entry->SetHighlighted(false);
    if (!first_weapon_entry) first_weapon_entry = entry->button;
  }
  // The run starts with a weapon the character owns: else with the character's default weapon.
  if (WeaponStateOf(character, GameState::selected_start_index) != 2) {
    const CharacterData data = CharacterRecord(character);
    if (!data.weapons.empty()) GameState::selected_start_index = static_cast<int>(data.weapons.front());
  }
  // The loop above has cleared the highlights, so the chosen weapon must be lit again even though
  // the choice may be unchanged; passing true does that and keeps the sound off.
  HighlightWeapon(GameState::selected_start_index, true);
  ShowWeaponModel(GameState::selected_start_index, true);
}

// --- Main menu entry points and pages ---

void SelectionPanel::ShowOnlyPage(const engine::Ref<engine::GameObject>& page) {
  // An empty page matches none of the assigned ones, so ShowOnlyPage({}) hides all three.
  for (const auto& p : {character_page, weapon_page, loadout_page}) SetPanelActive(p, p == page);
}

void SelectionPanel::SetPageTitle() { Localization::SetText(page_title_text, kPageTitleKey); }

// Goes by the page that is visible rather than by state: weapons lead back to the loadout, the
// loadout to the characters, and the characters out to the stage selection.
void SelectionPanel::Back() {
  if (IsActive(character_page)) {
    ShowOnlyPage({});
    state = 0;
    if (auto menu = GameState::main_menu) menu->OpenStageSelection();
  } else if (IsActive(weapon_page)) {
    OpenLoadoutPage(-1);
  } else if (IsActive(loadout_page)) {
    OpenCharacterPage();
  }
}

void SelectionPanel::Next() {
  // The state numbers are not in page order: 1 is the character page, 3 the loadout and 2 the
  // weapon page, which comes last and starts the run.
  switch (state) {
    case 1: OpenLoadoutPage(-1); break;
    case 3: OpenWeaponPage(); break;
    case 2:
      if (auto menu = GameState::main_menu) menu->StartRun();
      break;
    default: break;
  }
}

void SelectionPanel::Close() {
  ShowOnlyPage({});
  if (auto menu = GameState::main_menu) menu->OpenStageSelection();
  state = 0;
}

void SelectionPanel::OpenPage(int page) {
  switch (page) {
    case 1: OpenCharacterPage(); break;
    case 2: OpenWeaponPage(); break;
    case 3: OpenLoadoutPage(-1); break;
    default: break;
  }
}

void SelectionPanel::OpenCharacterPage() {
  auto menu = GameState::main_menu;
  if (!menu) return;
  // Until a stage is ready the request is refused before state, panel_state or any page has
  // changed, so the player stays where they were. Coming back from the loadout page passes this
  // check too.
  if (!menu->stage_ready) {
    PlayPanelSound(kRefusalSound);
    return;
  }
  PlayPanelSound(kSelectSound);
  state = 1;
  menu->panel_state = 3;
  ShowOnlyPage(character_page);
  // The loadout and weapon pages do not switch panel_root on themselves; they count on this page
  // having done it.
  SetPanelActive(panel_root, true);
  SetPageTitle();
  // The entries are filled again on each opening, so characters unlocked since the last one lose
  // their placeholder.
  for (std::size_t i = 0; i < character_entries.size(); ++i)
    if (character_entries[i]) character_entries[i]->Fill(roster[i]);
  RefreshLoadout();
  if (menu->stats_panel && !character_entries.empty() && character_entries.front())
    menu->stats_panel->LinkAllRows(character_entries.front()->button, 3);
}

// A slot of -1 just opens the page, while a valid slot index also shows the details of the item in
// that slot.
void SelectionPanel::OpenLoadoutPage(int slot) {
  auto menu = GameState::main_menu;
  // Read before state is overwritten, because the second-click test below must know whether the
  // loadout page was already open.
  const int old_state = state;
  if (menu) menu->panel_state = 6;
  state = 3;
  ShowOnlyPage(loadout_page);
  Localization::SetText(loadout_title_text, CharacterRecord(GameState::selected_character).description);
  SetPageTitle();
  if (item_detail) SetPanelActive(item_detail->root, false);
  // Has to follow ShowOnlyPage: RefreshLoadout rebuilds the item list only while loadout_page is
  // active. The search for an active entry below then depends on that rebuilt list.
  RefreshLoadout();
  engine::Ref<LoadoutItemEntry> first_active;
  SetPanelActive(empty_loadout_message,
            !GameUtils::FindFirstActive<LoadoutItemEntry>(loadout_entries, first_active, false));
  if (slot < 0 || slot >= static_cast<int>(GameState::selected_items.size()) || !item_detail) return;
  const int item = static_cast<int>(GameState::selected_items[static_cast<std::size_t>(slot)]);
  // An empty slot has no details, so the remembered item is cleared and the next click on any item
  // shows it instead of taking it off.
  if (item == 0) {
    item_detail->item_id = 0;
    return;
  }
  engine::Ref<LoadoutItemEntry> entry = At(loadout_entries, item);
  if (!entry) return;
  if (item_detail->item_id == item && old_state == 3) {
    // A second click on the same slot takes its item off, when the detail allows it.
    if (item_detail->unequip_button && item_detail->unequip_button->enabled()) item_detail->OnUnequip();
  } else {
    item_detail->Show(entry);
    SetPanelActive(item_detail->root, true);
  }
}

void SelectionPanel::OpenWeaponPage() {
  if (auto menu = GameState::main_menu) menu->panel_state = 14;
  state = 2;
  ShowOnlyPage(weapon_page);
  ShowWeaponDetails(GameState::selected_start_index, 1);
  SetPageTitle();
  RefreshLoadout();
  PlayPanelSound(kWeaponPageSound);
}

void SelectionPanel::ConfirmWeapon() {
  if (shown_weapon_model == kNoWeapon) return;
  // Only a purchasable weapon (state 1) is bought; confirming an owned or a locked one does
  // nothing.
  if (WeaponStateOf(GameState::selected_character, shown_weapon_model) == 1 && weapon_detail) weapon_detail->Buy();
}

// --- Character page ---

void SelectionPanel::RefreshCharacter() {
  // A character that is not unlocked (a relocked unlock, a damaged profile) is never the one the
  // run takes: the first unlocked character of the roster stands in for it.
  int character = GameState::selected_character;
  if (!IsCharacterUnlocked(character)) {
    character = FirstUnlockedCharacter();
    GameState::selected_character = character;
  }
  // Force redraws the page even when the character has not changed, and leaves out the select
  // sound, as this is not a click.
  SelectCharacter(character, true, true);
}

// Shows a character and, when it is unlocked, makes it the run's choice. A locked one changes
// shown_character alone, so the player can look at it and read its requirement while
// selected_character and the loadout stay as they were.
void SelectionPanel::SelectCharacter(int character, bool force, bool unlocked) {
  if (character < 0 || character >= kCharacterKindCount) return;
  // Callers pass what they believe; the unlock itself decides whether the character may be chosen.
  unlocked = unlocked && IsCharacterUnlocked(character) && HasProgressRow(character);
  auto menu = GameState::main_menu;
  auto popup = MenuPanelNavigator::instance;

  // Comparing with shown_character matters after a locked character was viewed: clicking the
  // selected one again must bring the highlight back to it. The old highlight goes off before the
  // new one comes on, so it also ends lit when both are the same.
  if (force || character != GameState::selected_character || character != shown_character) {
    if (auto entry = At(character_entries, RosterIndexOf(shown_character))) entry->SetHighlighted(false);
    if (auto entry = At(character_entries, RosterIndexOf(character))) entry->SetHighlighted(true);
    if (!character_highlights.empty()) {
      SetPanelActive(At(character_highlights, shown_character), false);
      SetPanelActive(At(character_highlights, character), true);
    }
  }

  const CharacterData data = CharacterRecord(character);
  if (extra_object) extra_object->game_object()->SetActive(unlocked);
  SetObjectActive(continue_button, unlocked);
  SetObjectActive(currency_counter, unlocked);

  if (unlocked) {
    if (portrait_image) portrait_image->set_sprite(data.art);
    if (second_portrait_image) second_portrait_image->set_sprite(data.art);
    Localization::SetText(name_text, data.name);
    Localization::SetText(text_2, data.description);
    Localization::SetText(text_4, data.field_4);
    Localization::SetText(text_5, data.field_5);
    Localization::SetText(requirement_text, data.title);
    Localization::SetText(text_7, data.field_7);
    if (popup) popup->SetTitle(3, data.art, data.name);
    // Must run before selected_character is overwritten, or the change could not be seen. Choosing
    // the same character again keeps its items.
    if (character != GameState::selected_character) ClearLoadout();
    shown_character = character;
    GameState::selected_character = character;
    if (currency_counter) currency_counter->Refresh();
    if (menu) {
      menu->ShowCharacterLevel();
      if (menu->character_preview) {
        menu->character_preview->Refresh();
        menu->character_preview->RefreshLevelTree();
      }
      menu->ShowLevelPoints();
      menu->ShowCharacterCurrency();
    }
    // The list is still empty when Init first gets here, as the weapons are built later. Otherwise
    // the weapons are re-sorted for the new selected_character, which has to be set by now.
    if (!weapon_entries.empty()) RefreshWeaponEntries(true);
    // ClearLoadout may have refreshed these rows while the former character was still selected, so
    // they are refreshed again.
    if (menu && menu->stats_panel) menu->stats_panel->RefreshStatRows();
    if (popup) popup->SetNavigationTarget(continue_button);
  } else {
    if (popup) popup->SetNavigationTarget(fallback_selectable);
    if (auto model = At(character_models, character)) model->SetMaterialVariant(true);
    shown_character = character;
    if (name_text) name_text->set_text(kLockedPlaceholder);
    if (text_2) text_2->set_text(kLockedPlaceholder);
    if (requirement_text) {
      const UnlockId id{data.unlock_id};
      // The threshold is filled into the unlock's translated description, then the separator and a
      // translated suffix follow.
      requirement_text->set_text(
          Localization::Translate(requirement_text, UnlockRegistry::GetDescriptionKey(id),
                                  {UnlockRegistry::GetThreshold(id)}) +
          kRequirementSeparator + Localization::Translate(requirement_text, kRequirementSuffixKey));
    }
  }
  if (!force) PlayPanelSound(kSelectSound);
}

// --- Weapon page ---

void SelectionPanel::HighlightWeapon(int weapon, bool silent) {
  if (weapon != GameState::selected_start_index || silent) {
    if (auto entry = At(weapon_entries, EntryIndexOfWeapon(GameState::selected_start_index))) entry->SetHighlighted(false);
    if (auto entry = At(weapon_entries, EntryIndexOfWeapon(weapon))) entry->SetHighlighted(true);
  }
  const Weaponary record = GameState::weaponary_table ? GameState::weaponary_table->GetByWeaponId(weapon) : Weaponary{};
  if (weapon_image) weapon_image->set_sprite(record.sprite);
  Localization::SetText(weapon_name_text, record.name);
  if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->SetTitle(5, record.sprite, record.name);
  if (!silent) PlayPanelSound(kSelectSound);
}

void SelectionPanel::ShowWeaponModel(int weapon, bool force) {
  if (weapon == shown_weapon_model && !force) return;
  SetPanelActive(At(weapon_models, shown_weapon_model), false);
  if (weapon == kNoWeapon) return;
  // The shown weapon is what the confirm action buys, so it is kept also in a scene without
  // weapon models.
  shown_weapon_model = weapon;
  SetPanelActive(At(weapon_models, weapon), true);
}

// Level counts from 1, but the rows count from 0 and end at 4. Level 1 reads row 0 with over_level
// 0; level 7 reads row 4 with over_level 2. A level of 0 gives row -1 and leaves level_row at its
// default.
void SelectionPanel::ShowWeaponDetails(int weapon, int level) {
  if (!weapon_detail) return;
  LevelUpBoxData box;
  box.weapon = weapon;
  box.level = level;
  box.over_level = std::max(0, level - 5);
  if (auto gm = GameState::game_manager; gm && gm->weapon_item_table) {
    const WeaponItemRecord item = gm->weapon_item_table->Get(WeaponId{weapon});
    const int row = std::min(4, level - 1);
    if (row >= 0 && row < static_cast<int>(item.levels.size())) box.level_row = item.levels[static_cast<std::size_t>(row)];
  }
  weapon_detail->FillFromRecord(box);
  weapon_detail->SetPrice(1);  // a starting weapon costs one of the character's currency
  weapon_detail->game_object()->SetActive(true);
}

void SelectionPanel::HideWeaponDetails() {
  if (weapon_detail) weapon_detail->game_object()->SetActive(false);
}

void SelectionPanel::CompleteWeaponPurchase(int weapon) {
  // Comes first because it needs selected_start_index to still name the previous weapon, whose
  // highlight it takes away.
  HighlightWeapon(weapon, false);
  const int character = GameState::selected_character;
  if (HasProgressRow(character) && weapon >= 0 && weapon < kWeaponCount &&
      weapon < static_cast<int>(GameState::stats.arena.character_rows[static_cast<std::size_t>(character)].weapon_states.size()))
    GameState::SetCharacterWeaponState(character, weapon, 2);
  if (auto entry = At(weapon_entries, EntryIndexOfWeapon(weapon))) entry->ShowOwned();
  GameState::selected_start_index = weapon;
  // Saving comes last so that the weapon's owned state has been set by then.
  GameState::SaveGame(-1);
}

void SelectionPanel::RefreshWeaponEntries(bool resort) {
  if (resort) {
    // The lookup uses positions in weapon_order, so the highlight has to be cleared before
    // sorting; afterwards the same weapon may point to another entry.
    if (auto entry = At(weapon_entries, EntryIndexOfWeapon(GameState::selected_start_index))) entry->SetHighlighted(false);
    SortWeaponOrder();
  }
  FillWeaponEntries();
}

// --- Loadout page ---

void SelectionPanel::EquipItem(int item) {
  for (CharacterItemId& slot : GameState::selected_items) {
    if (static_cast<int>(slot) != 0) continue;
    slot = CharacterItemId{item};
    break;
  }
  RefreshLoadout();
}

void SelectionPanel::UnequipItem(int item) {
  auto& slots = GameState::selected_items;
  auto it = std::find(slots.begin(), slots.end(), CharacterItemId{item});
  if (it != slots.end()) {
    // The items behind the removed one move up and the last slot is emptied, so no gap is left: 5,
    // 7, 9 without 5 becomes 7, 9, 9 and then 7, 9, 0. An item that is not equipped changes
    // nothing.
    std::move(it + 1, slots.end(), it);
    slots.back() = CharacterItemId{0};
  }
  RefreshLoadout();
}

void SelectionPanel::ClearLoadout() {
  GameState::selected_items.fill(CharacterItemId{0});
  RefreshLoadout();
}

// Redraws whatever depends on selected_items, and is called after each change to the slots and
// when a page opens. What it does with the item list depends on the active page, so pages must be
// switched first.
void SelectionPanel::RefreshLoadout() {
  auto menu = GameState::main_menu;
  if (menu) {
    if (menu->stats_panel) menu->stats_panel->RefreshStatRows();
    if (menu->quick_settings) menu->quick_settings->Refresh();
  }
  if (auto events = engine::EventSystem::current()) {
    auto selected = events->current_selected_game_object();
    // When the selected object has been hidden, for instance with its page, keyboard and gamepad
    // navigation would have no visible starting point, so the selection moves to the default.
    if (selected && !selected->active_in_hierarchy() && default_selectable) {
      if (menu && menu->selection_helper) {
        menu->selection_helper->SelectUIObject(default_selectable->game_object());
      } else {
        events->SetSelectedGameObject(default_selectable->game_object());
      }
    }
  }
  if (IsActive(loadout_page)) {
    // All entries are hidden before the card panel refreshes, so entries from an earlier view do
    // not linger.
    for (const auto& entry : loadout_entries) SetObjectActive(entry, false);
    if (menu && menu->character_preview && menu->character_preview->current_card_panel)
      menu->character_preview->current_card_panel->Refresh(false);
  } else if (item_detail) {
    SetPanelActive(item_detail->root, false);
  }
  const auto& slots = GameState::selected_items;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const int item = static_cast<int>(slots[i]);
    engine::Ref<engine::Image> image = At(loadout_slot_images, static_cast<int>(i));
    engine::Ref<engine::Sprite> sprite;
    if (item != 0 && GameState::character_item_table)
      sprite = GameState::character_item_table->Get(CharacterItemId{item}).sprite;
    if (image) {
      // An empty slot keeps its old sprite but has its image disabled, so the sprite is not seen.
      // The navigator's row icon below follows the same slot.
      if (item != 0) image->set_sprite(sprite);
      image->set_enabled(item != 0);
    }
    if (MenuPanelNavigator::instance) MenuPanelNavigator::instance->SetRowIcon(static_cast<int>(i), sprite, item != 0);
  }
}

// --- Markers ---

void SelectionPanel::ShowUpgradeBadges() {
  SetPanelActive(upgrade_badge_a, true);
  SetPanelActive(upgrade_badge_b, true);
  if (MenuHeaderTab* header = CharacterHeader()) header->SetFirstMarkerActive(true);
}

void SelectionPanel::HideUpgradeBadges() {
  SetPanelActive(upgrade_badge_a, false);
  SetPanelActive(upgrade_badge_b, false);
  if (MenuHeaderTab* header = CharacterHeader()) header->SetFirstMarkerActive(false);
}

// The weapon badge goes with the header's second marker, leaving the first one to the upgrade
// badges.
void SelectionPanel::SetWeaponBadgeVisible(bool on) {
  SetPanelActive(weapon_badge, on);
  if (MenuHeaderTab* header = CharacterHeader()) header->SetSecondMarkerActive(on);
}

}  // namespace game
