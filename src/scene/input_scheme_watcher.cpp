/*
 * Keeps the name of the input device in use for the menus and hands it to the glyph registry.
 * Detection runs in OnControlsChanged, which a held mouse button or regained focus calls at once
 * and the PlayerInput's controls-changed event calls after a delay. Start takes the first name
 * from GameState and subscribes; OnDestroy takes the listener off again.
 */
#include "src/scene/input_scheme_watcher.h"

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/input/input_device.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_state.h"
#include "src/core/input_device_type.h"
#include "src/scene/player_input_state.h"

namespace game {

namespace {
// The menu knows the first two fragments of the first gamepad family only.
constexpr int kMenuFamily1Fragments = 2;
constexpr float kDetectionDelay = 0.5f;
}  // namespace

void InputSchemeWatcher::Start() {
  if (player_input) {
    engine::Ref<InputSchemeWatcher> self(this);
    // Kept apart from player_input, so that OnDestroy removes the listener from the object it was
    // added to even if the public field has been reassigned since.
    subscribed_ = player_input;
    controls_listener_ = player_input->on_controls_changed().AddListener([self](engine::PlayerInput& p) {
      if (self) self->ScheduleDetection(p);
    });
  }
  device_name = GameState::input_scheme_name;
}

void InputSchemeWatcher::OnDestroy() {
  if (subscribed_) subscribed_->on_controls_changed().RemoveListener(controls_listener_);
}

void InputSchemeWatcher::Update() {
  if (engine::Ref<engine::Mouse> mouse = engine::Mouse::current()) {
    // A held button runs the detection in each frame without the half-second wait;
    // IsMouseButtonDown then reports just the left one as mouse use.
    if (mouse->left_button()->is_pressed() || mouse->right_button()->is_pressed()) OnControlsChanged();
    if (mouse->delta()->ReadValue().magnitude() > 0.0f) engine::Cursor::set_visible(true);
  }
  if (engine::Ref<engine::Gamepad> gamepad = engine::Gamepad::current()) {
    next_page_pressed = gamepad->right_shoulder()->was_pressed_this_frame();
    previous_page_pressed = gamepad->left_shoulder()->was_pressed_this_frame();
  }
}

void InputSchemeWatcher::OnApplicationFocus(bool focus) {
  if (focus) OnControlsChanged();
}

// The method is named by a string, so a rename of OnControlsChanged has to change this text and
// its entry in the message table.
void InputSchemeWatcher::ScheduleDetection(engine::PlayerInput& /*input*/) { Invoke("OnControlsChanged", kDetectionDelay); }

void InputSchemeWatcher::OnControlsChanged() {
  // The menu counts a left click as mouse use, not a moved mouse, and knows fewer gamepad names.
  PlayerInputState::DetectDevice(player_input.get(), kMenuFamily1Fragments, &IsMouseButtonDown, device_name);
  if (GameState::glyph_registry) GameState::glyph_registry->SetDeviceName(device_name);
}

bool InputSchemeWatcher::IsGamepadScheme() const { return PlayerInputState::IsGamepadSchemeOf(player_input.get()); }

bool InputSchemeWatcher::IsSchemeNamed() const { return PlayerInputState::IsKeyboardMouseSchemeOf(player_input.get()); }

bool InputSchemeWatcher::IsMouseButtonDown() {
  engine::Ref<engine::Mouse> mouse = engine::Mouse::current();
  // With no current mouse the answer is false.
  return mouse && mouse->left_button()->is_pressed();
}

const engine::FieldTable<InputSchemeWatcher> InputSchemeWatcher::fields{{"player_input", &InputSchemeWatcher::player_input}};

const engine::MessageTable<InputSchemeWatcher> InputSchemeWatcher::messages{
    {"OnNavigate", &InputSchemeWatcher::OnNavigate},
    {"OnScroll", &InputSchemeWatcher::OnScroll},
    {"OnBack", &InputSchemeWatcher::OnBack},
    {"OnSpareA", &InputSchemeWatcher::OnSpareA},
    {"OnSpareB", &InputSchemeWatcher::OnSpareB},
    {"OnMenuActionA", &InputSchemeWatcher::OnMenuActionA},
    {"OnMenuActionB", &InputSchemeWatcher::OnMenuActionB},
    {"OnControlsChanged", &InputSchemeWatcher::OnControlsChanged}};

ENGINE_COMPONENT(InputSchemeWatcher);

}  // namespace game
