#pragma once
// Keeps the selectable items of a scroll list.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/scroll_rect.h"

namespace game {

// Least members the main menu uses; the list navigator's own Part completes the class.
class MenuListNavigator : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Selectable>> items;
  engine::Ref<engine::ScrollRect> scrollRect;

  // Lists the selectable of every active direct child of the scroll view's content.
  void RebuildSelectableList();

  static const engine::FieldTable<MenuListNavigator> fields;
};

}  // namespace game
