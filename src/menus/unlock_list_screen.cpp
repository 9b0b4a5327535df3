/*
 * Builds the rows of a list of unlocks once and afterwards only switches them on and off. Build
 * creates a row for each id that is not always unlocked, has the registry fill it, sorts the rows
 * by sibling position and loads the dropdown. Show goes through ResetFilter to ApplyFilter, which
 * brings the navigator, the caption and the counter in line with the visible rows. The entries
 * vector is the state these steps share, and its slots may be empty.
 */
#include "src/menus/unlock_list_screen.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/tooltip_panel.h"
#include "src/hud/ui_selection_helper.h"
#include "src/menus/main_menu.h"
#include "src/menus/unlock_list_entry.h"
#include "src/profile/unlock_registry.h"

namespace game {

const engine::FieldTable<UnlockListScreen> UnlockListScreen::fields{
    {"entry_prefab", &UnlockListScreen::entry_prefab},
    {"category_dropdown", &UnlockListScreen::category_dropdown},
    {"counter_text", &UnlockListScreen::counter_text},
    {"entry_parent", &UnlockListScreen::entry_parent},
    {"list_scroll_view", &UnlockListScreen::list_scroll_view},
    {"list_navigator", &UnlockListScreen::list_navigator},
    {"tooltip_panels", &UnlockListScreen::tooltip_panels},
    {"extra_items", &UnlockListScreen::extra_items}};
const engine::MessageTable<UnlockListScreen> UnlockListScreen::messages{
    {"ApplyFilter", &UnlockListScreen::ApplyFilter}, {"ResetFilter", &UnlockListScreen::ResetFilter}};
ENGINE_COMPONENT(UnlockListScreen);

namespace {

constexpr int kRequirementCategoryStage = 5;
constexpr int kRequirementCategoryCharacter = 6;

// Tests the row's own active flag, not the hierarchy's, so the counter is also right while the
// whole list is closed, as it can be during Build.
bool IsListed(const engine::Ref<UnlockEntryWidget>& row) { return row && row->game_object()->active_self(); }

}  // namespace

// Category 4 has no option, so options above 3 move up by one: option 3 stays 3, option 4 gives 5
// and option 5 gives 6. This must agree with kFilterCategories.
int UnlockListScreen::CategoryOfOption(int option) { return option > 3 ? option + 1 : option; }

void UnlockListScreen::Build() {
  caption_delay = kCaptionDelayFrames;
  UnlockRegistry::OnUnlockListOpened();
  // Drops the references but does not destroy row objects, so a second Build would add new rows
  // beside the old ones under entry_parent.
  entries.clear();
  entries.reserve(static_cast<std::size_t>(UnlockRegistry::CountUnlockableIds()));
  // Ids start at 1, so id 0 gets no row.
  for (int id = 1; id < kUnlockCount; ++id) {
    if (UnlockRegistry::IsAlwaysUnlocked(UnlockId{id})) continue;
    engine::Ref<UnlockListEntry> row;
    if (entry_prefab && entry_parent) {
      engine::Ref<engine::GameObject> made = engine::Object::Instantiate(entry_prefab, entry_parent);
      row = made->GetComponent<UnlockListEntry>();
    }
    // An empty reference is stored too when no row could be made, which keeps one slot per listed
    // id. Code that walks entries therefore has to test each row.
    entries.push_back(row);
    if (!row) continue;
    // Must be set before FillEntry, which takes the unlock from the row and not from the slot
    // number.
    row->unlock_id = id;
    FillEntry(static_cast<int>(entries.size()) - 1);
  }
  // Walking up the ids, a locked row goes first and an unlocked one last: locked rows end up in
  // descending order above the unlocked ones in ascending order.
  for (const engine::Ref<UnlockListEntry>& row : entries) {
    if (!row) continue;
    // With ids 1 to 4, of which 2 and 4 are unlocked, the rows end up as 3, 1, 2, 4.
    if (UnlockRegistry::IsUnlocked(UnlockId{row->unlock_id})) row->transform()->SetAsLastSibling();
    else row->transform()->SetAsFirstSibling();
  }
  // As the achievement list: the first row is selected only while the list is shown, so the build
  // at menu start leaves the main page's default selection alone.
  MainMenu* menu = GameState::main_menu.get();
  if (menu != nullptr && menu->selection_helper && !entries.empty() && entries.front() &&
      game_object()->active_in_hierarchy())
    menu->selection_helper->SelectUIObject(entries.front()->game_object());
  // Comes after the sibling moves, so the navigator is rebuilt on the final order.
  if (list_navigator) list_navigator->RebuildSelectableList();
  if (category_dropdown) {
    std::vector<std::string> labels;
    // The labels follow the order of kFilterCategories, because ApplyFilter later turns the
    // option's index back into a category.
    for (int category : kFilterCategories) labels.push_back(UnlockRegistry::GetCategoryLabelAlt(category));
    category_dropdown->ClearOptions();
    category_dropdown->AddOptions(labels);
  }
  RefreshCounter();
}

void UnlockListScreen::FillEntry(int slot) {
  if (slot < 0 || slot >= static_cast<int>(entries.size()) || !entries[static_cast<std::size_t>(slot)]) return;
  UnlockListEntry& row = *entries[static_cast<std::size_t>(slot)];
  const UnlockId id{row.unlock_id};
  // The registry's general filling has to come first, since the cases below replace parts of what
  // it wrote.
  UnlockRegistry::FillUnlockEntry(id, row);
  // The list's own reading of two rewards: a stage explains itself in the reward tooltip, and a
  // character is shown locked, with its title, until it is granted.
  const UnlockRequirement requirement = UnlockRegistry::GetRequirement(id);
  if (requirement.category == kRequirementCategoryStage) {
    row.tooltip_a_enabled = true;
  } else if (requirement.category == kRequirementCategoryCharacter && GameState::character_data_table) {
    const CharacterData r = GameState::character_data_table->Get(CharacterKind{requirement.character_kind});
    if (row.character_icon) row.character_icon->set_sprite(UnlockRegistry::IsUnlocked(id) ? r.art : r.locked_art);
    // The tooltip reads as name, separator, title. Without the character table this branch is
    // skipped and the registry's values stay.
    row.reward_tooltip_text = r.name + kTooltipSeparator + r.title;
  }
}

void UnlockListScreen::ApplyFilter() {
  MainMenu* menu = GameState::main_menu.get();
  // Cleared before filtering, so a filter that leaves no rows does not leave the menu pointing at
  // a row that is now hidden.
  if (menu != nullptr) menu->first_row_selectables = {};
  const int category = CategoryOfOption(category_dropdown ? category_dropdown->value() : 0);
  for (const engine::Ref<UnlockListEntry>& row : entries) {
    if (!row) continue;
    const int c = UnlockRegistry::GetRequirement(UnlockId{row->unlock_id}).category;
    // Option 0 shows all rows, option 1 shows categories 1 and 4, and option 4 shows category 5
    // alone.
    row->game_object()->SetActive(category == 0 || c == category || (category == 1 && c == 4));
  }
  if (list_navigator) {
    // Rebuilt only after the rows have been switched, so that the navigator starts from the new
    // selection of rows.
    list_navigator->RebuildSelectableList();
    if (menu != nullptr && !list_navigator->items.empty() && list_navigator->items.front()) {
      const engine::Ref<engine::Selectable>& first = list_navigator->items.front();
      // The row's two selectables: its own and the one its first part carries.
      engine::Ref<engine::Selectable> inner;
      // Stops at the first direct child that carries a selectable; if there is none, the second
      // element stays empty.
      for (int i = 0; i < first->transform()->child_count() && !inner; ++i)
        inner = first->transform()->GetChild(i)->game_object()->GetComponent<engine::Selectable>();
      menu->first_row_selectables = {first, inner};
    }
  }
  RelocalizeCaption();
  // Has to follow the switching above, because it counts active rows.
  RefreshCounter();
}

void UnlockListScreen::RefreshCounter() {
  int listed = 0;
  int unlocked = 0;
  auto count = [&](const engine::Ref<UnlockEntryWidget>& row) {
    // Rows hidden by the filter count on neither side: with 10 rows shown and 4 of them unlocked,
    // the text argument is "4 / 10".
    if (!IsListed(row)) return;
    ++listed;
    if (UnlockRegistry::IsUnlocked(UnlockId{row->unlock_id})) ++unlocked;
  };
  for (const engine::Ref<UnlockListEntry>& row : entries) count(row);
  for (const engine::Ref<UnlockEntryWidget>& row : extra_items) count(row);
  Localization::SetText(counter_text, kCounterFormatKey,
                        {engine::Boxed{std::to_string(unlocked) + kCounterSeparator + std::to_string(listed)}});
}

void UnlockListScreen::ResetFilter() {
  // A normalized position of 1 is the top of the list.
  if (list_scroll_view) list_scroll_view->set_vertical_normalized_position(1.0f);
  // Set without the change callback, so the filter runs once, through the call below, and also
  // runs when the option was already 0.
  if (category_dropdown) category_dropdown->SetValueWithoutNotify(0);
  ApplyFilter();
}

void UnlockListScreen::Show() {
  game_object()->SetActive(true);
  ResetFilter();
  // Closes panels that were still open from an earlier visit.
  for (const engine::Ref<TooltipPanel>& panel : tooltip_panels)
    if (panel) panel->game_object()->SetActive(false);
}

void UnlockListScreen::RelocalizeCaption() {
  // The caption holds the label of the chosen option, which is a text key, so its own text is
  // passed back for translation.
  if (category_dropdown && category_dropdown->caption_text())
    Localization::SetText(category_dropdown->caption_text(), category_dropdown->caption_text()->text());
}

void UnlockListScreen::Tick() {
  if (!game_object()->active_in_hierarchy() || caption_delay <= 0) return;
  // Counts only frames in which the list is visible. With a delay of 2, the second such Tick
  // translates the caption, and the count then rests at 0 until another Build.
  if (--caption_delay == 0) RelocalizeCaption();
}

void UnlockListScreen::ShowTooltip(const std::string& text, int index) {
  if (index < 0 || index >= static_cast<int>(tooltip_panels.size()) || !tooltip_panels[static_cast<std::size_t>(index)])
    return;
  MainMenu* menu = GameState::main_menu.get();
  // Without a menu or its canvas the panel opens at (0, 0).
  const engine::Vector2 at =
      menu != nullptr && menu->canvas_rect ? GameUtils::ScreenToCanvas(menu->canvas_rect) : engine::Vector2{0, 0};
  tooltip_panels[static_cast<std::size_t>(index)]->ShowAt(at, text);
}

void UnlockListScreen::HideTooltip(int index) {
  if (index >= 0 && index < static_cast<int>(tooltip_panels.size()))
    HideGameObject(tooltip_panels[static_cast<std::size_t>(index)]);
}

engine::Ref<UnlockListEntry> UnlockListScreen::FindEntry(int unlock_id) const {
  // Rows switched off by the filter are found as well. An id that is always unlocked gives an
  // empty reference, since Build made no row for it.
  for (const engine::Ref<UnlockListEntry>& row : entries)
    if (row && row->unlock_id == unlock_id) return row;
  return {};
}

void UnlockListScreen::ToggleDropdown() {
  if (!category_dropdown) return;
  if (category_dropdown->is_expanded()) category_dropdown->Hide();
  else category_dropdown->Show();
}

void UnlockListScreen::HideGameObject(engine::Ref<engine::Component> component) {
  if (component) component->game_object()->SetActive(false);
}

}  // namespace game
