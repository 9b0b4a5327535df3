#include "src/menus/unlock_list_screen.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"

namespace game {

const engine::FieldTable<UnlockListScreen> UnlockListScreen::fields{
    {"category_dropdown", &UnlockListScreen::category_dropdown}};
ENGINE_COMPONENT(UnlockListScreen);

// The rows, their tooltips and the list's frame work come with the unlock list.
void UnlockListScreen::Build() {}
void UnlockListScreen::Tick() {}
void UnlockListScreen::ShowTooltip(const std::string&, int) {}

void UnlockListScreen::ToggleDropdown() {
  if (!category_dropdown) return;
  if (category_dropdown->is_expanded()) category_dropdown->Hide();
  else category_dropdown->Show();
}

void UnlockListScreen::HideGameObject(engine::Ref<engine::Component> component) {
  if (component) component->game_object()->SetActive(false);
}

}  // namespace game
