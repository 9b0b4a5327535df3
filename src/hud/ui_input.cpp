#include "src/hud/ui_input.h"

#include <string>

#include "engine/core/enum_info.h"
#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/input_device_type.h"
#include "src/player/input_scheme_watcher.h"
#include "src/player/player_controller.h"
#include "src/player/player_input_state.h"

namespace game {

namespace {

engine::Vector2 ReadStick(const engine::Ref<engine::PlayerInput>& input, const char* action_name) {
  if (!input || !input->actions()) return {0, 0};
  auto action = input->actions()->FindAction(action_name);
  return action ? action->ReadValue<engine::Vector2>() : engine::Vector2{0, 0};
}

}  // namespace

bool UiInput::IsGamepadDevice(std::string_view device_name) {
  InputDeviceType type{};
  if (!engine::EnumInfo<InputDeviceType>::TryParse(device_name, type, false)) return false;
  return type != InputDeviceType::KeyboardMouse;
}

bool UiInput::IsGamepadScheme(const PlayerInputState* state) {
  return state != nullptr && IsGamepadDevice(state->device_name);
}

bool UiInput::IsPlayerGamepadScheme() {
  PlayerController* player = GameState::player.get();
  return player != nullptr && IsGamepadScheme(player->input_state.get());
}

std::optional<UiInputContext> UiInput::Run() {
  PlayerController* player = GameState::player.get();
  if (player == nullptr) return std::nullopt;
  UiInputContext c;
  if (PlayerInputState* state = player->input_state.get()) {
    c.gamepad = IsGamepadScheme(state);
    c.navigation = ReadStick(state->player_input, kNavigateAction);
    c.scroll = ReadStick(state->player_input, kScrollAction);
  }
  return c;
}

std::optional<UiInputContext> UiInput::Menu() {
  if (GameHooks::menu_scheme_watcher == nullptr) return std::nullopt;
  auto watcher = GameHooks::menu_scheme_watcher().As<InputSchemeWatcher>();
  if (!watcher) return std::nullopt;
  UiInputContext c;
  c.gamepad = IsGamepadDevice(watcher->device_name);
  return c;
}

}  // namespace game
