/*
 * Takes a fresh snapshot of the input on each call, from the current player or from the menu's
 * scheme watcher, and keeps nothing between calls.
 */
#include "src/hud/ui_input.h"

#include "engine/input/input_action.h"
#include "engine/input/player_input.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"

namespace game {

namespace {

engine::Vector2 ReadStick(const engine::Ref<engine::PlayerInput>& input, const char* action_name) {
  // Input, asset and action are tested in turn, so a missing link at any step reads as a centred
  // stick.
  if (!input || !input->actions()) return {0, 0};
  auto action = input->actions()->FindAction(action_name);
  return action ? action->ReadValue<engine::Vector2>() : engine::Vector2{0, 0};
}

}  // namespace

bool UiInput::IsPlayerGamepadScheme() {
  PlayerScreens* player = CurrentPlayerScreens();
  return player != nullptr && player->input && player->input->IsGamepadScheme();
}

std::optional<UiInputContext> UiInput::Run() {
  PlayerScreens* player = CurrentPlayerScreens();
  if (player == nullptr) return std::nullopt;
  UiInputContext c;
  // A player without an input state still yields a context, with the defaults: no gamepad and
  // centred sticks. Only a missing player gives none.
  if (PlayerInputState* state = player->input.get()) {
    c.gamepad = state->IsGamepadScheme();
    c.navigation = state->navigate;
    c.scroll = ReadStick(state->player_input, kScrollAction);
  }
  return c;
}

std::optional<UiInputContext> UiInput::Menu() {
  // The hook may be unset, so it is tested before it is called.
  if (GameHooks::menu_scheme_watcher == nullptr) return std::nullopt;
  auto watcher = GameHooks::menu_scheme_watcher().As<InputSchemeWatcher>();
  if (!watcher) return std::nullopt;
  UiInputContext c;
  c.gamepad = watcher->IsGamepadScheme();
  c.navigation = watcher->navigate;
  c.scroll = watcher->scroll;
  return c;
}

}  // namespace game
