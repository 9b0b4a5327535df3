#pragma once
// The variant-B unlock list. So far it holds only what the main menu calls.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"

namespace game {

class UnlockListScreen : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Dropdown> category_dropdown;

  // Builds the rows once.
  void Build();
  // The list's per-frame work while the menu runs.
  void Tick();
  void ShowTooltip(const std::string& text, int index);
  // Opens the category dropdown, or closes it when it is open.
  void ToggleDropdown();
  bool IsDropdownOpen() const { return category_dropdown && category_dropdown->is_expanded(); }
  // Deactivates the component's game object (nothing when it is gone).
  static void HideGameObject(engine::Ref<engine::Component> component);

  static const engine::FieldTable<UnlockListScreen> fields;
};

}  // namespace game
