#include "src/hud/gamepad_scrollbar_driver.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/hud/ui_input.h"

namespace game {

const engine::FieldTable<GamepadScrollbarDriver> GamepadScrollbarDriver::fields{
    {"scrollbar", &GamepadScrollbarDriver::scrollbar}};

void GamepadScrollbarDriver::Update() {
  if (!scrollbar) return;
  if (auto menu = UiInput::Menu(); menu && menu->gamepad && (menu->scroll.x != 0.0f || menu->scroll.y != 0.0f)) {
    scrollbar->set_value(scrollbar->value() + engine::Time::delta_time() * menu->scroll.y);
  }
  // A run is paused while its lists are open, so it scrolls on unscaled time.
  if (auto run = UiInput::Run(); run && run->gamepad && (run->scroll.x != 0.0f || run->scroll.y != 0.0f)) {
    scrollbar->set_value(scrollbar->value() + engine::Time::unscaled_delta_time() * run->scroll.y);
  }
}

ENGINE_COMPONENT(GamepadScrollbarDriver);

}  // namespace game
