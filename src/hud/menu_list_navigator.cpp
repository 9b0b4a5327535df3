#include "src/hud/menu_list_navigator.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/math/vector2.h"

namespace game {

const engine::FieldTable<MenuListNavigator> MenuListNavigator::fields{
    {"scroll_view", &MenuListNavigator::scroll_view},
    {"container", &MenuListNavigator::container},
    {"selectables", &MenuListNavigator::selectables}};
ENGINE_COMPONENT(MenuListNavigator);

void MenuListNavigator::RebuildSelectableList() {
  selectables.clear();
  if (!container) return;
  for (int i = 0; i < container->child_count(); ++i) {
    engine::Ref<engine::GameObject> child = container->GetChild(i)->game_object();
    if (!child->active_in_hierarchy()) continue;
    if (auto selectable = child->GetComponentInChildren<engine::Selectable>()) selectables.push_back(selectable);
  }
}

void MenuListNavigator::ScrollToItem(bool unclamped, engine::Ref<engine::GameObject> item, bool rebuild, bool stop) {
  if (!item) return;
  if (rebuild) RebuildSelectableList();
  if (!scroll_view) return;
  if (stop) scroll_view->set_velocity(engine::Vector2{0, 0});
  auto it = std::find_if(selectables.begin(), selectables.end(),
                         [&](const engine::Ref<engine::Selectable>& s) { return s && s->game_object() == item; });
  if (it == selectables.end()) return;
  // The list runs from the top (position 1) to the bottom (position 0).
  const int count = static_cast<int>(selectables.size());
  const int index = static_cast<int>(it - selectables.begin());
  float position = count > 1 ? 1.0f - static_cast<float>(index) / static_cast<float>(count - 1) : 1.0f;
  if (!unclamped) position = std::clamp(position, 0.0f, 1.0f);
  scroll_view->set_vertical_normalized_position(position);
}

}  // namespace game
