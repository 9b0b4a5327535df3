/*
 * Builds the four collection pages (items, weapons, bestiary, constellations), shows the detail of
 * the chosen cell and keeps the badges for entries not yet seen. A tab change goes from the tab
 * bar's SelectTab to one of the screen's tab methods, which runs BeginTab, fills its grid if
 * needed and ends with EndTab. Cells call back into the screen's detail methods through the
 * listeners OpenCell sets. Seen flags live in GameState::stats. The weapons page must have been
 * built once before HasNewWeapon can find anything, because building it fills weapon_order.
 */
#include "src/menus/collection_screen.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/hud/collection_cell.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/ui_input.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/collection_views.h"
#include "src/menus/constellation_select_panel.h"
#include "src/menus/main_menu.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/collection_book.h"
#include "src/profile/unlock_registry.h"

namespace game {

// The compiler checks the member pointers but not the strings, so a member renamed in the class
// leaves its old name here unless the string is changed too.
const engine::FieldTable<CollectionScreen> CollectionScreen::fields{
    {"items_page", &CollectionScreen::items_page},
    {"items_grid", &CollectionScreen::items_grid},
    {"item_cell_prefab", &CollectionScreen::item_cell_prefab},
    {"item_detail", &CollectionScreen::item_detail},
    {"locked_sprite", &CollectionScreen::locked_sprite},
    {"cell_rarity_frames", &CollectionScreen::cell_rarity_frames},
    {"detail_rarity_frames", &CollectionScreen::detail_rarity_frames},
    {"rarity_colours", &CollectionScreen::rarity_colours},
    {"excluded_item_ids", &CollectionScreen::excluded_item_ids},
    {"bestiary_page", &CollectionScreen::bestiary_page},
    {"bestiary_grid", &CollectionScreen::bestiary_grid},
    {"bestiary_cell_prefab", &CollectionScreen::bestiary_cell_prefab},
    {"bestiary_detail", &CollectionScreen::bestiary_detail},
    {"constellations_page", &CollectionScreen::constellations_page},
    {"select_constellation_button", &CollectionScreen::select_constellation_button},
    {"constellation_grid", &CollectionScreen::constellation_grid},
    {"constellation_cell_prefab", &CollectionScreen::constellation_cell_prefab},
    {"constellation_detail", &CollectionScreen::constellation_detail},
    {"list_navigator", &CollectionScreen::list_navigator},
    {"weapons_page", &CollectionScreen::weapons_page},
    {"weapons_grid", &CollectionScreen::weapons_grid},
    {"weapon_cell_prefab", &CollectionScreen::weapon_cell_prefab},
    {"weapon_detail", &CollectionScreen::weapon_detail}};
const engine::MessageTable<CollectionScreen> CollectionScreen::messages{
    {"SelectShownConstellation", &CollectionScreen::SelectShownConstellation}};
ENGINE_COMPONENT(CollectionScreen);

const engine::FieldTable<CollectionTabBar> CollectionTabBar::fields{
    {"tab_toggles", &CollectionTabBar::tab_toggles},
    {"tab_badges", &CollectionTabBar::tab_badges},
    {"screen", &CollectionTabBar::screen}};
const engine::MessageTable<CollectionTabBar> CollectionTabBar::messages{
    {"OnTabToggled", &CollectionTabBar::OnTabToggled}, {"SelectTab", &CollectionTabBar::SelectTab},
    {"StepTab", &CollectionTabBar::StepTab}};
ENGINE_COMPONENT(CollectionTabBar);

namespace {

constexpr int kRunItemIds = 135;
constexpr int kConstellationKeys = kConstellationCount;
constexpr int kVariantA = 0;
constexpr int kVariantB = 1;

// An index outside the list reads as false. The flags passed in are seen flags, so an id the list
// is too short for counts as not yet seen: id 12 in a list of 10 gives false, and the entry is
// new.
bool Flag(const std::vector<bool>& flags, int i) {
  return i >= 0 && i < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(i)];
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
  if (component) component->game_object()->SetActive(active);
}

// Without the table a default record comes back, so callers need no table check of their own and
// skip a record by its empty name.
RunItemData ItemRecord(int id) {
  return GameState::run_item_table ? GameState::run_item_table->Get(RunItemId{id}) : RunItemData{};
}

Weaponary WeaponRecord(int key) {
  return GameState::weaponary_table ? GameState::weaponary_table->Get(WeaponaryKey{key}) : Weaponary{};
}

Constelation_Data ConstellationRecord(int key) {
  return GameState::constellation_table ? GameState::constellation_table->Get(ConstellationId{key})
                                        : Constelation_Data{};
}

const BestiaryTable* BestiaryData() {
  const GameManager* gm = GameState::game_manager.get();
  return gm != nullptr ? gm->bestiary_table.get() : nullptr;
}

Bestiary BestiaryRecord(int key) {
  const BestiaryTable* table = BestiaryData();
  return table != nullptr ? table->Get(EnemyKind{key}) : Bestiary{};
}

// Name and both pictures must all be missing; a record with only a picture still counts as filled.
bool IsEmptyRecord(const Constelation_Data& r) { return r.name.empty() && !r.art && !r.art_b; }

bool GamepadScheme() {
  const std::optional<UiInputContext> menu = UiInput::Menu();
  return menu && menu->gamepad;
}

// Gives the fallback for an index outside the list: rarity 4 with four rarity colours (0 to 3)
// gives white.
template <class T>
T At(const std::vector<T>& list, int i, T fallback) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)] : fallback;
}

// Shows a detail view while its cell is on, or, with a gamepad, while the selection moves over cells.
template <class View>
bool FollowToggle(const engine::Ref<View>& view, bool is_on) {
  // With a gamepad is_on is ignored, so a toggle going off does not close the view. The result is
  // false for a missing view too, which lets the callers use the view without a further check.
  const bool shown = GamepadScheme() || is_on;
  SetObjectActive(view, shown);
  return shown && view;
}

}  // namespace

// --- Queries ---

bool CollectionScreen::IsItemExcluded(int item_id) const {
  return std::find(kUnlistedItems.begin(), kUnlistedItems.end(), item_id) != kUnlistedItems.end() ||
         std::find(excluded_item_ids.begin(), excluded_item_ids.end(), item_id) != excluded_item_ids.end();
}

bool CollectionScreen::IsItemDiscovered(int item_id) {
  // Items, weapons and enemy kinds share one collection book, so each id goes through its own
  // entry index function before the lookup.
  return CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfItem(RunItemId{item_id}));
}

bool CollectionScreen::IsConstellationListed(int key) const {
  if (GameState::IsVariantB()) return ConstellationSelectPanel::IsAvailableInMultiSelect(key);
  // Variant A lists key 0 even with no menu; another key must be in the menu's
  // constellation_keys_a, so without a menu only 0 is listed.
  if (key == 0) return true;
  const MainMenu* menu = GameState::main_menu.get();
  return menu != nullptr && std::find(menu->constellation_keys_a.begin(), menu->constellation_keys_a.end(), key) !=
                                menu->constellation_keys_a.end();
}

bool CollectionScreen::IsConstellationUnlocked(int key) const {
  const Constelation_Data r = ConstellationRecord(key);
  // The empty test comes before the one for key 0, so key 0 without a record stays locked.
  if (IsEmptyRecord(r)) return false;
  if (key == 0) return true;
  return GameState::IsVariantB() ? UnlockRegistry::IsUnlocked(UnlockId{r.unlock_id})
                                 : AchievementRegistry::IsUnlocked(AchievementId{r.achievement_id});
}

bool CollectionScreen::IsWeaponListed(int key) const {
  const Weaponary w = WeaponRecord(key);
  return !w.name.empty() && WeaponaryTable::RecordContains(GameState::IsVariantB() ? kVariantB : kVariantA, w);
}

std::vector<int> CollectionScreen::BestiaryKeys() {
  const BestiaryTable* table = BestiaryData();
  if (table == nullptr) return {};
  return GameState::IsVariantB() ? table->keys_variant_b : table->keys_variant_a;
}

// Item 0 is left out as its cell leaves it: a cell of id 0 shows no badge and stores no flag, so
// counting it would keep the badges up for good.
bool CollectionScreen::HasNewItem() const {
  for (int id = 1; id < kRunItemIds; ++id)
    if (!ItemRecord(id).name.empty() && !IsItemExcluded(id) && IsItemDiscovered(id) &&
        !Flag(GameState::stats.seen_items, id))
      return true;
  return false;
}

// The tab's own rules: a weapon the variant does not list is never new here either, or its badge
// would show with no cell to clear it.
bool CollectionScreen::HasNewWeapon() const {
  // weapon_order is filled by ShowWeaponsTab, so this answers false until that page has been
  // built. The seen flag is indexed by the weaponary key, the discovery entry by the record's
  // weapon_id; the two must not be swapped.
  for (int key : weapon_order) {
    const Weaponary w = WeaponRecord(key);
    if (IsWeaponListed(key) && CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfWeapon(WeaponId{w.weapon_id})) &&
        !Flag(GameState::stats.seen_weapons, key))
      return true;
  }
  return false;
}

// The tab's key table in both variants, for the same reason.
bool CollectionScreen::HasNewBestiaryEntry() {
  for (int key : BestiaryKeys()) {
    const Bestiary b = BestiaryRecord(key);
    if (!b.name.empty() && CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfEnemyKind(EnemyKind{b.kind})) &&
        !Flag(GameState::stats.seen_enemies, key))
      return true;
  }
  return false;
}

// A constellation is new by the unlock rule of the variant in play, as the tab shows it.
bool CollectionScreen::HasNewConstellation() const {
  for (int key = 0; key < kConstellationKeys; ++key)
    if (IsConstellationListed(key) && key != 0 && IsConstellationUnlocked(key) &&
        !Flag(GameState::stats.seen_constellations, key))
      return true;
  return false;
}

bool CollectionScreen::FindFirstInteractable(engine::Ref<engine::Transform> parent, engine::Ref<engine::GameObject>& found) {
  // Cleared before the search, so a false result leaves it empty and not at an older object.
  // Locked cells are passed over because their toggles were made non-interactable.
  found = {};
  selectable_buffer.clear();
  if (!parent) return false;
  selectable_buffer = parent->game_object()->GetComponentsInChildren<engine::Selectable>(false);
  for (const engine::Ref<engine::Selectable>& s : selectable_buffer) {
    if (s && s->interactable()) {
      found = s->game_object();
      return true;
    }
  }
  return false;
}

// --- Tabs ---

void CollectionScreen::Init() {
  // Items go last so that their page is the one left open. Showing the weapons first also builds
  // weapon_order, which HasNewWeapon needs before the player opens that tab.
  ShowWeaponsTab();
  ShowItemsTab();
}

// Opens one page and closes the other three. The opened tab's own detail is hidden too, so it
// starts with no entry shown; an unknown current_tab changes nothing.
void CollectionScreen::ApplyTabVisibility() {
  switch (current_tab) {
    case kItemsTab:
      SetActive(items_page, true);
      SetObjectActive(item_detail, false);
      SetActive(weapons_page, false);
      SetActive(bestiary_page, false);
      SetActive(constellations_page, false);
      break;
    case kWeaponsTab:
      SetActive(weapons_page, true);
      SetActive(items_page, false);
      SetObjectActive(weapon_detail, false);
      SetActive(bestiary_page, false);
      SetActive(constellations_page, false);
      break;
    case kBestiaryTab:
      SetActive(bestiary_page, true);
      SetActive(items_page, false);
      SetActive(weapons_page, false);
      SetObjectActive(bestiary_detail, false);
      SetActive(constellations_page, false);
      break;
    case kConstellationsTab:
      SetActive(constellations_page, true);
      SetActive(items_page, false);
      SetActive(weapons_page, false);
      SetActive(bestiary_page, false);
      SetActive(select_constellation_button, false);
      SetObjectActive(constellation_detail, false);
      break;
    default: break;
  }
}

void CollectionScreen::BeginTab(Tab tab, const engine::Ref<engine::Transform>& grid) {
  current_tab = tab;
  ApplyTabVisibility();
  if (!grid) return;
  // Every cell goes off, listeners told, so a detail opened with the mouse closes.
  if (auto group = grid->game_object()->GetComponent<engine::ToggleGroup>()) group->SetAllTogglesOff(true);
}

void CollectionScreen::EndTab(const engine::Ref<engine::Transform>& grid) {
  engine::Ref<engine::GameObject> first;
  MainMenu* menu = GameState::main_menu.get();
  // Leaves the first usable cell as the selection helper's lastSelected. This has to follow the
  // filling of the grid; with no usable cell the former value stays.
  if (FindFirstInteractable(grid, first) && menu != nullptr && menu->selection_helper)
    menu->selection_helper->lastSelected = first;
}

namespace {

template <class Cell>
engine::Ref<Cell> MakeCell(const engine::Ref<Cell>& prefab, const engine::Ref<engine::Transform>& grid) {
  if (!prefab || !grid) return {};
  return engine::Object::Instantiate(prefab, grid, false);
}

void JoinGroup(const engine::Ref<engine::Toggle>& toggle, const engine::Ref<engine::Transform>& grid) {
  // The group is the one on the grid's own object, where BeginTab looks for it to turn the cells
  // off.
  if (toggle && grid) toggle->set_group(grid->game_object()->GetComponent<engine::ToggleGroup>());
}

// A discovered entry's cell: its toggle and a gamepad's selection show the tab's detail of `id`, and
// it is new while its seen flag is clear.
template <class Cell>
void OpenCell(Cell& cell, int id, engine::Ref<CollectionScreen> screen, void (CollectionScreen::*detail)(int, bool),
              const std::vector<bool>& seen) {
  if (cell.toggle) {
    // The listener holds a Ref and tests it on each call, so it does nothing once that reference
    // is empty. The id is fixed per cell here, while on_show_detail gets its entry from the
    // caller.
    cell.toggle->on_value_changed().AddListener([screen, detail, id](bool on) {
      if (screen) (screen.get()->*detail)(id, on);
    });
    cell.toggle->set_interactable(true);
  }
  cell.on_show_detail = [screen, detail](int entry, bool on) {
    if (screen) (screen.get()->*detail)(entry, on);
  };
  cell.SetNew(!Flag(seen, id));
}

}  // namespace

void CollectionScreen::ShowItemsTab() {
  BeginTab(kItemsTab, items_grid);
  // The grid is filled once: while it holds children it is reused, so the locked and open looks
  // stay as they were when it was built. The weapons and bestiary pages do the same.
  if (items_grid && items_grid->child_count() == 0) {
    const bool variant_b = GameState::IsVariantB();
    engine::Ref<CollectionScreen> self(this);
    for (int id = 0; id < kRunItemIds; ++id) {
      const RunItemData r = ItemRecord(id);
      if (r.name.empty() || IsItemExcluded(id)) continue;
      engine::Ref<CollectionItemCell> cell = MakeCell(item_cell_prefab, items_grid);
      if (!cell) break;
      // An undiscovered item still takes its place in the grid, but its cell gets no icon, no id
      // and no detail callback, so it shows neither name nor picture.
      if (!IsItemDiscovered(id)) {
        cell->SetFrameSprite(locked_sprite);
        cell->SetLocked(true);
        if (cell->toggle) cell->toggle->set_interactable(false);
      } else {
        cell->item_id = id;
        cell->SetIcon(r.sprite);
        cell->SetLocked(false);
        // Variant B tints the frame by rarity and gives the toggle the same normal colour; A swaps
        // in a frame sprite per rarity. A rarity outside its list gives white or an empty sprite.
        if (variant_b) {
          const engine::Color colour = At(rarity_colours, r.rarity, engine::Color::white());
          cell->SetFrameColour(colour);
          cell->SetToggleNormalColour(colour);
        } else {
          cell->SetFrameSprite(At(cell_rarity_frames, r.rarity, engine::Ref<engine::Sprite>{}));
        }
        OpenCell(*cell, id, self, &CollectionScreen::ShowItemDetail, GameState::stats.seen_items);
      }
      JoinGroup(cell->toggle, items_grid);
    }
  }
  EndTab(items_grid);
}

void CollectionScreen::ShowWeaponsTab() {
  BeginTab(kWeaponsTab, weapons_grid);
  if (weapons_grid && weapons_grid->child_count() == 0) {
    const int n = GameState::weaponary_table ? GameState::weaponary_table->map.Count() : 0;
    weapon_order.resize(static_cast<std::size_t>(n));
    // Keys are taken to run without gaps from 1 to the table's count: a count of 3 gives 1, 2, 3.
    for (int k = 0; k < n; ++k) weapon_order[static_cast<std::size_t>(k)] = k + 1;
    // A stable bubble sort by the weapons' rarity: equal rarities keep their key order.
    auto rarity = [](int key) {
      if (!GameState::rarity_table) return 0;
      return static_cast<int>(GameState::rarity_table->GetWeaponRarity(WeaponId{WeaponRecord(key).weapon_id}));
    };
    // Only a strictly lower rarity moves forward. Keys 1, 2, 3 with rarities 2, 0, 2 become 2, 1,
    // 3: the first pass swaps 2 ahead of 1, and 3 stays behind 1 as their rarities are equal.
    // Later passes change nothing.
    for (int pass = 0; pass < n; ++pass)
      for (int k = 0; k + 1 < n; ++k)
        if (rarity(weapon_order[static_cast<std::size_t>(k + 1)]) < rarity(weapon_order[static_cast<std::size_t>(k)]))
          std::swap(weapon_order[static_cast<std::size_t>(k)], weapon_order[static_cast<std::size_t>(k + 1)]);
    engine::Ref<CollectionScreen> self(this);
    for (int key : weapon_order) {
      if (!IsWeaponListed(key)) continue;
      const Weaponary w = WeaponRecord(key);
      engine::Ref<CollectionWeaponCell> cell = MakeCell(weapon_cell_prefab, weapons_grid);
      if (!cell) break;
      if (CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfWeapon(WeaponId{w.weapon_id}))) {
        cell->weaponary_key = key;
        cell->weapon_id = w.weapon_id;
        cell->SetIcon(w.sprite);
        OpenCell(*cell, key, self, &CollectionScreen::ShowWeaponDetail, GameState::stats.seen_weapons);
      } else {
        cell->SetFrameSprite(locked_sprite);
        cell->SetLocked(true);
        if (cell->toggle) cell->toggle->set_interactable(false);
      }
      JoinGroup(cell->toggle, weapons_grid);
    }
  }
  EndTab(weapons_grid);
}

void CollectionScreen::ShowBestiaryTab() {
  BeginTab(kBestiaryTab, bestiary_grid);
  if (bestiary_grid && bestiary_grid->child_count() == 0) {
    engine::Ref<CollectionScreen> self(this);
    for (int key : BestiaryKeys()) {
      const Bestiary b = BestiaryRecord(key);
      if (b.name.empty()) continue;
      engine::Ref<CollectionBestiaryCell> cell = MakeCell(bestiary_cell_prefab, bestiary_grid);
      if (!cell) break;
      if (CollectionBook::IsDiscovered(CollectionBook::EntryIndexOfEnemyKind(EnemyKind{b.kind}))) {
        cell->bestiary_key = key;
        cell->enemy_kind = b.kind;
        cell->SetIcon(b.sprite);
        OpenCell(*cell, key, self, &CollectionScreen::ShowBestiaryDetail, GameState::stats.seen_enemies);
      } else {
        cell->SetLocked(true);
        if (cell->toggle) cell->toggle->set_interactable(false);
      }
      JoinGroup(cell->toggle, bestiary_grid);
    }
  }
  EndTab(bestiary_grid);
}

void CollectionScreen::ShowConstellationsTab() {
  BeginTab(kConstellationsTab, constellation_grid);
  if (constellation_grid) {
    // Unlike the other three grids, this one is rebuilt on every visit, so a constellation
    // unlocked since the last visit opens. Old cells are switched off before Destroy, which takes
    // them out of sight even if their removal takes effect later.
    for (const engine::Ref<CollectionCell>& old : constellation_grid->game_object()->GetComponentsInChildren<CollectionCell>(true)) {
      old->game_object()->SetActive(false);
      engine::Object::Destroy(old->game_object());
    }
    engine::Ref<CollectionScreen> self(this);
    for (int key = 0; key < kConstellationKeys; ++key) {
      if (!IsConstellationListed(key)) continue;
      engine::Ref<CollectionCell> cell = MakeCell(constellation_cell_prefab, constellation_grid);
      if (!cell) break;
      if (!IsConstellationUnlocked(key)) {
        if (cell->toggle) cell->toggle->set_interactable(false);
      } else {
        cell->SetSprite(ConstellationRecord(key).art);
        cell->constellation_key = key;
        OpenCell(*cell, key, self, &CollectionScreen::ShowConstellationDetail, GameState::stats.seen_constellations);
      }
      JoinGroup(cell->toggle, constellation_grid);
    }
  }
  EndTab(constellation_grid);
  // The navigator's list has to be rebuilt last, because the old cells are gone and the new ones
  // exist only now.
  if (list_navigator) list_navigator->RebuildSelectableList();
}

// --- Details ---

void CollectionScreen::ShowItemDetail(int item_id, bool is_on) {
  if (!FollowToggle(item_detail, is_on)) return;
  const RunItemData r = ItemRecord(item_id);
  item_detail->SetName(r.name);
  item_detail->SetDescription(r.text, RunItemDataTable::BuildDescriptionArgs(RunItemId{item_id}).value_or(Localization::Args{}));
  item_detail->SetSubtitle(r.subtitle);
  item_detail->SetIcon(r.sprite);
  if (GameState::IsVariantB()) item_detail->SetFrameColour(At(rarity_colours, r.rarity, engine::Color::white()));
  else item_detail->SetFrameSprite(At(detail_rarity_frames, r.rarity, engine::Ref<engine::Sprite>{}));
}

void CollectionScreen::ShowWeaponDetail(int weaponary_key, bool is_on) {
  if (!FollowToggle(weapon_detail, is_on)) return;
  const Weaponary w = WeaponRecord(weaponary_key);
  weapon_detail->SetName(w.name);
  weapon_detail->SetDescription(w.description);
  weapon_detail->SetSubtitle(w.subtitle);
  weapon_detail->SetIcon(w.sprite);
}

void CollectionScreen::ShowBestiaryDetail(int bestiary_key, bool is_on) {
  if (!FollowToggle(bestiary_detail, is_on)) return;
  const Bestiary b = BestiaryRecord(bestiary_key);
  bestiary_detail->SetName(b.name);
  bestiary_detail->SetDescription(b.description);
  bestiary_detail->SetNote(b.details);
  bestiary_detail->SetIcon(b.sprite);
  bestiary_detail->SetKillCount(At(GameState::stats.kills_by_kind, bestiary_key, 0));
}

void CollectionScreen::ShowConstellationDetail(int constellation_key, bool is_on) {
  SetSelectButtonLook(select_constellation_button, constellation_key == GameState::selected_constellation);
  // FollowToggle is not enough here: the select button has to go along with the detail when it
  // closes.
  const bool shown = GamepadScheme() || is_on;
  if (!shown) {
    SetActive(select_constellation_button, false);
    SetObjectActive(constellation_detail, false);
    return;
  }
  SetObjectActive(constellation_detail, true);
  const Constelation_Data r = ConstellationRecord(constellation_key);
  if (constellation_detail) {
    constellation_detail->SetName(r.name);
    constellation_detail->SetDescription(r.description);
    constellation_detail->SetIcon(r.art);
  }
  // Only variant A shows the button; in B it stays hidden, as ApplyTabVisibility left it.
  if (!GameState::IsVariantB()) SetActive(select_constellation_button, true);
  // Set only when a detail is shown, so after a toggle goes off SelectShownConstellation still
  // takes the constellation shown last.
  shown_constellation = constellation_key;
}

void CollectionScreen::SelectShownConstellation() {
  // The selection is stored first, so both the panel refresh and the save work with the new value.
  GameState::selected_constellation = shown_constellation;
  SetSelectButtonLook(select_constellation_button, true);
  if (MainMenu* menu = GameState::main_menu.get(); menu && menu->constellation_panel)
    menu->constellation_panel->RefreshShownDetail();
  GameState::SaveGame(-1);
}

void CollectionScreen::OnDisable() { RefreshMenuBadge(); }

void CollectionScreen::RefreshMenuBadge() {
  // Going back to the items tab comes before the null checks: it has to happen even without a
  // badge, since the tab bar opens at current_tab when it is next enabled.
  current_tab = kItemsTab;
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr || !menu->collection_badge) return;
  menu->collection_badge->SetActive(HasNewItem() || HasNewWeapon() || HasNewBestiaryEntry() || HasNewConstellation());
}

// --- The tab bar ---

void CollectionTabBar::SelectTab(int tab) {
  // Tabs count from 1 to 4, while tab_toggles and tab_badges count from 0: tab 3 turns on toggle 2
  // and turns the other three off. A number outside 1 to 4 does nothing.
  if (tab < 1 || tab > 4 || !screen) return;
  for (int i = 0; i < 4; ++i)
    if (tab_toggles[static_cast<std::size_t>(i)]) tab_toggles[static_cast<std::size_t>(i)]->set_is_on(i == tab - 1);
  switch (tab) {
    case CollectionScreen::kItemsTab: screen->ShowItemsTab(); break;
    case CollectionScreen::kWeaponsTab: screen->ShowWeaponsTab(); break;
    case CollectionScreen::kBestiaryTab: screen->ShowBestiaryTab(); break;
    default: screen->ShowConstellationsTab(); break;
  }
}

void CollectionTabBar::Start() {
  if (screen) SelectTab(screen->current_tab);
}

void CollectionTabBar::OnEnable() {
  if (!screen) return;
  SelectTab(screen->current_tab);
  // Records which tabs have something new at this moment. A tab with nothing new now is not
  // watched until the bar is next enabled, even if an entry becomes new in between.
  items_pending = screen->HasNewItem();
  weapons_pending = screen->HasNewWeapon();
  bestiary_pending = CollectionScreen::HasNewBestiaryEntry();
  constellations_pending = screen->HasNewConstellation();
}

void CollectionTabBar::Update() { UpdateBadges(); }

void CollectionTabBar::UpdateBadges() {
  if (!screen) return;
  auto watch = [this](bool& pending, int tab, bool still_new) {
    if (!pending) return;
    engine::Ref<engine::GameObject>& badge = tab_badges[static_cast<std::size_t>(tab)];
    if (still_new) {
      if (badge) badge->SetActive(true);
    } else {
      if (badge) badge->SetActive(false);
      // The flag goes down with the badge, and only OnEnable raises it again, so a tab whose
      // entries have all been seen costs no further scans.
      pending = false;
    }
  };
  // The flag is tested here as well as in watch because the argument is worked out before the
  // call: without this test each frame would scan the items even with nothing pending.
  if (items_pending) watch(items_pending, 0, screen->HasNewItem());
  if (weapons_pending) watch(weapons_pending, 1, screen->HasNewWeapon());
  if (bestiary_pending) watch(bestiary_pending, 2, CollectionScreen::HasNewBestiaryEntry());
  if (constellations_pending) watch(constellations_pending, 3, screen->HasNewConstellation());
}

void CollectionTabBar::OnTabToggled() {
  // With a gamepad, toggle changes are ignored here; the tab then changes through SelectTab or
  // StepTab.
  if (!screen || GamepadScheme()) return;
  for (int tab = 1; tab <= 4; ++tab) {
    const engine::Ref<engine::Toggle>& t = tab_toggles[static_cast<std::size_t>(tab - 1)];
    if (t && t->is_on() && tab != screen->current_tab) {
      SelectTab(tab);
      return;
    }
  }
}

void CollectionTabBar::StepTab(int delta) {
  if (!screen) return;
  int tab = screen->current_tab + delta;
  // Wraps at the ends: from 4 a step of +1 gives 5 and so 1; from 1 a step of -1 gives 0 and so 4.
  // Larger steps land on the end tab and do not wrap by remainder: 3 + 3 = 6 also gives 1.
  if (tab >= 5) tab = 1;
  if (tab <= 0) tab = 4;
  SelectTab(tab);
}

}  // namespace game
