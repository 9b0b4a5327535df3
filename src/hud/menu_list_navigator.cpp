#include "src/hud/menu_list_navigator.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

const engine::FieldTable<MenuListNavigator> MenuListNavigator::fields{{"scrollRect", &MenuListNavigator::scrollRect}};
ENGINE_COMPONENT(MenuListNavigator);

void MenuListNavigator::RebuildSelectableList() {
  items.clear();
  if (!scrollRect || !scrollRect->content()) return;
  engine::Ref<engine::RectTransform> content = scrollRect->content();
  for (int i = 0; i < content->child_count(); ++i) {
    engine::Ref<engine::Transform> child = content->GetChild(i);
    if (child->game_object()->active_in_hierarchy()) items.push_back(child->GetComponent<engine::Selectable>());
  }
}

}  // namespace game
