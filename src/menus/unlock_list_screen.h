#pragma once
// Variant B's list of content unlocks (main-menu panel state 4): one row per unlock with its name,
// requirement, reward and progress, a filter by reward category, and a counter of unlocked over
// listed rows. Building it at menu start also brings the unlock registry up to date.
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace game {

class MenuListNavigator;
class TooltipPanel;
class UnlockListEntry;
class UnlockEntryWidget;

class UnlockListScreen : public engine::Behaviour {
 public:
  // Text keys and fixed texts of the list.
  static constexpr const char* kCounterFormatKey = "unlock_list_counter";
  static constexpr const char* kCounterSeparator = " / ";
  static constexpr const char* kTooltipSeparator = " - ";
  // The dropdown's option i shows category kFilterCategories[i]; category 4 has no option of its
  // own and is listed with category 1.
  static constexpr int kFilterCategories[6] = {0, 1, 2, 3, 5, 6};
  static constexpr int kCaptionDelayFrames = 2;

  engine::Ref<engine::GameObject> entry_prefab;  // carries an UnlockListEntry
  engine::Ref<engine::TMP_Dropdown> category_dropdown;
  engine::Ref<engine::TMP_Text> counter_text;
  engine::Ref<engine::Transform> entry_parent;
  engine::Ref<engine::ScrollRect> list_scroll_view;
  engine::Ref<MenuListNavigator> list_navigator;
  std::vector<engine::Ref<TooltipPanel>> tooltip_panels;
  std::vector<engine::Ref<UnlockListEntry>> entries;  // one per listed unlock id, ascending
  int caption_delay = 0;
  // Further unlock rows of the scene that the counter includes.
  std::vector<engine::Ref<UnlockEntryWidget>> extra_items;

  // Builds the rows once (menu start).
  void Build();
  // Opens the list with its filter reset.
  void Show();
  // The list's per-frame work while the menu runs.
  void Tick();
  void ApplyFilter();
  void ResetFilter();
  void RefreshCounter();
  void ShowTooltip(const std::string& text, int index);
  void HideTooltip(int index);
  // Opens the category dropdown, or closes it when it is open.
  void ToggleDropdown();
  bool IsDropdownOpen() const { return category_dropdown && category_dropdown->is_expanded(); }
  // The row of an unlock id, or none.
  engine::Ref<UnlockListEntry> FindEntry(int unlock_id) const;
  // Fills the row of entries[slot] from its unlock id.
  void FillEntry(int slot);
  // The reward category whose rows the dropdown's option index shows.
  static int CategoryOfOption(int option);
  // Deactivates the component's game object (nothing when it is gone).
  static void HideGameObject(engine::Ref<engine::Component> component);

  static const engine::FieldTable<UnlockListScreen> fields;
  static const engine::MessageTable<UnlockListScreen> messages;

 private:
  void RelocalizeCaption();
};

}  // namespace game
