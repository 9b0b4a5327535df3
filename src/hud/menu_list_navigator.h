#pragma once
// Gamepad navigation of a scrolling list: the selectables of the list in order and the scroll view
// that keeps the chosen one in sight. Least form: what the menu screens call; the widget's own
// behaviour (stepping, wrapping, scroll by stick) comes with the menu widgets.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

namespace game {

class MenuListNavigator : public engine::Behaviour {
 public:
  engine::Ref<engine::ScrollRect> scroll_view;
  engine::Ref<engine::Transform> container;  // its active children's selectables make the list
  std::vector<engine::Ref<engine::Selectable>> selectables;

  // Clears the list and collects the selectable of every active child of the container, in order.
  void RebuildSelectableList();
  // Scrolls so that the item (its selectable must be listed) is in view; `unclamped` lets the
  // position leave 0..1, `rebuild` rebuilds the list first, `stop` zeroes the scroll velocity.
  void ScrollToItem(bool unclamped, engine::Ref<engine::GameObject> item, bool rebuild, bool stop);

  static const engine::FieldTable<MenuListNavigator> fields;
};

}  // namespace game
