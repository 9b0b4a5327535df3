/*
 * Turns the input system's action callbacks into flags and vectors that gameplay code reads, and
 * keeps track of which kind of device is in use. Awake selects the action asset for the game
 * variant and subscribes; each callback then goes through one table, by action name and phase, to
 * a handler that stores the value. Presses that start gameplay actions are refused while the time
 * scale is 0. Device changes start a short countdown in Update, which ends in a detection that
 * sets the device name, the glyphs and the cursor. Update also switches the control scheme when
 * the other kind of device is used.
 */
#include "src/scene/player_input_state.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/app/culture_info.h"
#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/input/input_device.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/input_device_type.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

namespace {

// Parts of controller product names, matched against the lower-cased display name.
constexpr std::array<std::string_view, 3> kFamily1Fragments{"xbox", "xinput", "microsoft"};
// The lists overlap, so their order in DeviceFamilyOf matters: "xbox wireless controller" also
// contains the last fragment here, but gives family 1 because that list is tried first.
constexpr std::array<std::string_view, 4> kFamily2Fragments{"playstation", "dualshock", "dualsense", "wireless controller"};
constexpr std::array<std::string_view, 5> kFamily3Fragments{"switch", "nintendo", "pro controller", "joy-con", "8bitdo"};

// Tries the first `count` fragments: with a count of 2 on the first list, "microsoft" is not
// tried. The test against N keeps a larger count inside the array.
template <size_t N>
bool ContainsAny(const std::string& text, const std::array<std::string_view, N>& fragments, size_t count = N) {
  for (size_t i = 0; i < count && i < N; ++i)
    if (text.find(fragments[i]) != std::string::npos) return true;
  return false;
}

// Whether a button value may be stored: false passes at any time, true only while the time scale
// is not 0. A press during a pause is dropped, but a release still clears its flag.
bool Gated(bool value) { return !value || engine::Time::time_scale() != 0.0f; }

// A hook that is not set counts as no main menu.
bool MainMenuPresent() { return GameHooks::main_menu_present != nullptr && GameHooks::main_menu_present(); }

using Handler = void (*)(PlayerInputState&, engine::CallbackContext&);

// A null handler means that the action ignores that phase.
struct ActionEntry {
  std::string_view name;
  Handler started;
  Handler performed;
  Handler canceled;
};

bool Button(engine::CallbackContext& c) { return c.ReadValueAsButton(); }

// One row per action; the same names stand in both action assets.
const std::array<ActionEntry, 21> kActions{{
    {"Pause", [](PlayerInputState& s, engine::CallbackContext&) { s.pause_pressed = true; }, nullptr, nullptr},
    {"Tutorial", [](PlayerInputState& s, engine::CallbackContext&) { s.tutorial_pressed = true; }, nullptr, nullptr},
    {"AbilityHold", [](PlayerInputState& s, engine::CallbackContext&) { s.SetAbilityHeld(true); }, nullptr,
     [](PlayerInputState& s, engine::CallbackContext& c) { s.SetAbilityHeld(Button(c)); }},
    {"Ability", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.SetAbilityPressed(Button(c)); }, nullptr},
    {"Accept", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.SetAcceptPressed(Button(c)); }, nullptr},
    {"FireA", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.SetFireAPressed(Button(c)); },
     [](PlayerInputState& s, engine::CallbackContext&) {
       // Not gated, so a release during a pause still ends the hold. fire_a_pressed is left alone,
       // so a quick press and release between two reads still shows as a press.
       s.fire_a_held = false;
       s.fire_a_released = true;
     }},
    {"FireB", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.SetFireBPressed(Button(c)); },
     [](PlayerInputState& s, engine::CallbackContext&) {
       s.fire_b_held = false;
       s.fire_b_released = true;
     }},
    {"Group2", nullptr, [](PlayerInputState& s, engine::CallbackContext&) { s.group2_pressed = true; },
     [](PlayerInputState& s, engine::CallbackContext&) { s.group2_released = true; }},
    {"Group3", nullptr, [](PlayerInputState& s, engine::CallbackContext&) { s.group3_pressed = true; },
     [](PlayerInputState& s, engine::CallbackContext&) { s.group3_released = true; }},
    {"FireAll", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.fire_all_held = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext& c) { s.fire_all_held = Button(c); }},
    {"Interact", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.interact_held = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext& c) { s.interact_held = Button(c); }},
    {"Sprint", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.sprint_held = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext& c) { s.sprint_held = Button(c); }},
    {"ExtraLife", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.extra_life_pressed = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.extra_life_pressed = false; }},
    {"Menu", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.menu_pressed = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.menu_pressed = false; }},
    {"ShopPrimary", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.shop_primary_pressed = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.shop_primary_pressed = false; }},
    {"ShopSecondary", nullptr,
     [](PlayerInputState& s, engine::CallbackContext& c) { s.shop_secondary_pressed = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.shop_secondary_pressed = false; }},
    {"Move", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.move = c.ReadValue<engine::Vector2>(); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.move = {0, 0}; }},
    {"Look", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.look = c.ReadValue<engine::Vector2>(); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.look = {0, 0}; }},
    {"Navigate", nullptr,
     [](PlayerInputState& s, engine::CallbackContext& c) { s.navigate = c.ReadValue<engine::Vector2>(); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.navigate = {0, 0}; }},
    // Like the ability: the consumer clears it.
    {"Skill", nullptr,
     [](PlayerInputState& s, engine::CallbackContext& c) {
       // Gated like the setters: a press at time scale 0 is dropped. With no canceled handler,
       // letting go leaves the flag set.
       const bool v = Button(c);
       if (Gated(v)) s.skill_pressed = v;
     },
     nullptr},
    {"Reload", nullptr, [](PlayerInputState& s, engine::CallbackContext& c) { s.reload_held = Button(c); },
     [](PlayerInputState& s, engine::CallbackContext&) { s.reload_held = false; }},
}};

}  // namespace

void PlayerInputState::Awake() {
  if (!player_input) return;
  // The input is off while its asset is exchanged. The UI module gets the same asset, so menus and
  // gameplay work from one set of actions.
  player_input->set_enabled(false);
  engine::Ref<engine::InputActionAsset> asset = GameState::IsVariantB() ? actions_variant_b : actions_variant_a;
  if (ui_input_module) ui_input_module->set_actions_asset(asset);
  player_input->set_actions(asset);
  player_input->set_enabled(true);
  // The listeners hold a handle, so a callback after this component is gone does nothing.
  engine::Ref<PlayerInputState> self(this);
  // Remembers the input actually subscribed to, so OnDestroy takes the listeners off that one even
  // if player_input has changed since.
  subscribed_ = player_input;
  action_listener_ = player_input->on_action_triggered().AddListener([self](engine::CallbackContext& c) {
    if (self) self->OnActionTriggered(c);
  });
  controls_listener_ = player_input->on_controls_changed().AddListener([self](engine::PlayerInput& p) {
    if (self) self->ScheduleDetection(p);
  });
  lost_listener_ = player_input->on_device_lost().AddListener([self](engine::PlayerInput& p) {
    if (self) self->OnDeviceLost(p);
  });
  // The name from the game state stands until a detection finds a better one; DetectDevice leaves
  // it unchanged when nothing matches.
  device_name = GameState::input_scheme_name;
}

void PlayerInputState::OnDestroy() {
  // Empty when Awake found no player_input; then there are no listeners to remove.
  if (!subscribed_) return;
  subscribed_->on_action_triggered().RemoveListener(action_listener_);
  subscribed_->on_controls_changed().RemoveListener(controls_listener_);
  subscribed_->on_device_lost().RemoveListener(lost_listener_);
}

void PlayerInputState::Start() {
  // Detection comes first because it may set the cursor too; while the game is paused the cursor
  // rule must have the last word.
  DetectDeviceType();
  ApplyPausedCursorRule();
}

void PlayerInputState::Update() {
  // Counts in unscaled time, so a device change is also handled while the game is paused. The
  // inner test lets the detection run once, in the frame where the timer reaches 0.
  if (device_check_timer > 0.0f) {
    device_check_timer -= engine::Time::unscaled_delta_time();
    if (device_check_timer <= 0.0f) {
      DetectDeviceType();
      ApplyPausedCursorRule();
    }
  }
  if (!player_input) return;
  engine::Ref<engine::Mouse> mouse = engine::Mouse::current();
  engine::Ref<engine::Keyboard> keyboard = engine::Keyboard::current();
  // Hands over both devices when both exist, so using one of them brings the other into the scheme
  // as well.
  auto switch_to_keyboard_mouse = [&]() {
    std::vector<engine::Ref<engine::InputDevice>> devices;
    if (mouse) devices.push_back(mouse);
    if (keyboard) devices.push_back(keyboard);
    player_input->SwitchCurrentControlScheme(devices);
  };
  // Takes a click, not mere movement, so a nudged mouse does not take the scheme away from a
  // gamepad. The scheme is asked again for the keyboard, so a switch that has just taken effect is
  // not repeated.
  if (mouse && mouse->left_button()->is_pressed() && !IsSchemeNamed()) switch_to_keyboard_mouse();
  if (keyboard && keyboard->any_key()->is_pressed() && !IsSchemeNamed()) switch_to_keyboard_mouse();
  engine::Ref<engine::Gamepad> gamepad = engine::Gamepad::current();
  if (gamepad && !IsGamepadScheme()) {
    for (const engine::Ref<engine::InputControl>& control : gamepad->all_controls()) {
      // The first active control is enough; the loop ends after one switch.
      if (!control || !IsGamepadControlActive(*control)) continue;
      const std::array<engine::Ref<engine::InputDevice>, 1> devices{gamepad};
      player_input->SwitchCurrentControlScheme(devices);
      break;
    }
  }
}

// Finds the row by the action's name and runs the handler for the phase. An action without a row,
// or a phase without a handler, changes nothing.
void PlayerInputState::OnActionTriggered(engine::CallbackContext& context) {
  engine::Ref<engine::InputAction> action = context.action();
  if (!action) return;
  for (const ActionEntry& entry : kActions) {
    if (action->name() != entry.name) continue;
    Handler h = nullptr;
    switch (context.phase()) {
      case engine::InputActionPhase::Started: h = entry.started; break;
      case engine::InputActionPhase::Performed: h = entry.performed; break;
      case engine::InputActionPhase::Canceled: h = entry.canceled; break;
      default: break;
    }
    if (h != nullptr) h(*this, context);
    // Handlers just store state, so the menu is opened here, after pause_pressed is set. The
    // Started phase alone counts, so holding the button does not open it again.
    if (entry.name == "Pause" && context.phase() == engine::InputActionPhase::Started) OpenPauseFromAction();
    return;
  }
}

void PlayerInputState::OpenPauseFromAction() {
  Player* player = GameState::player.get();
  // In these states the press leaves just pause_pressed behind: the menu stays shut and the pause
  // bytes are untouched.
  if (player == nullptr || player->paused || player->cinematic || player->run_ending || player->run_completed ||
      player->pause_blocked)
    return;
  HudView* hud = player->hud_view();
  // Without a HUD there is no menu to resume from, so the game is not paused either.
  if (hud == nullptr) return;
  hud->EnableHudGroup();
  hud->OpenPauseMenu();
  player->SetPausedFlags();
}

void PlayerInputState::ScheduleDetection(engine::PlayerInput& /*input*/) {
  // A running countdown is not restarted, so a burst of changes gives one detection. With a delay
  // of 0.5 s, changes at 0 and 0.3 s lead to one at about 0.5 s. The delay must be above 0, since
  // Update passes over a timer of 0.
  if (device_check_timer <= 0.0f) device_check_timer = device_check_delay;
}

// Refuses less than the pause action does: losing the device also pauses during the intro and
// while pause_blocked is set.
void PlayerInputState::OnDeviceLost(engine::PlayerInput& /*input*/) {
  Player* player = GameState::player.get();
  // At the end of a run there is nothing to pause: the pause menu would open over the end screen.
  if (player == nullptr || player->run_ending || player->run_completed) return;
  if (HudView* hud = player->hud_view()) {
    hud->EnableHudGroup();
    hud->OpenPauseMenu();
  }
  // Set with or without a HUD; a game already paused keeps its flags as they are.
  player->SetPausedFlags();
}

// Expects a lower-cased name and returns the first family whose list matches.
int PlayerInputState::DeviceFamilyOf(const std::string& lowered_name, int first_list_fragments) {
  if (ContainsAny(lowered_name, kFamily1Fragments, static_cast<size_t>(first_list_fragments)))
    return static_cast<int>(InputDeviceType::GamepadFamily1);
  if (ContainsAny(lowered_name, kFamily2Fragments)) return static_cast<int>(InputDeviceType::GamepadFamily2);
  if (ContainsAny(lowered_name, kFamily3Fragments)) return static_cast<int>(InputDeviceType::GamepadFamily3);
  // Also the answer for a controller with an unknown name, so DetectDevice treats it as "not
  // recognised" and looks further.
  return static_cast<int>(InputDeviceType::KeyboardMouse);
}

// Uses all three fragments of the first list, and counts a click or any mouse movement as mouse
// use.
void PlayerInputState::DetectDeviceType() { DetectDevice(player_input.get(), 3, &IsMouseActive, device_name); }

// The name of the first paired device decides if a family matches. Otherwise the device in use at
// this moment does: keyboard, then mouse, then the current scheme.
void PlayerInputState::DetectDevice(const engine::PlayerInput* input, int first_list_fragments, bool (*mouse_active)(),
                                    std::string& device_name) {
  if (input == nullptr) return;
  std::span<const engine::Ref<engine::InputDevice>> devices = input->devices();
  // Without a device it returns before the glyph registry is told, so the last name and its glyphs
  // stay.
  if (devices.empty() || !devices.front()) return;
  const std::string lowered = engine::CultureInfo::current_culture().ToLower(devices.front()->display_name());
  const int family = DeviceFamilyOf(lowered, first_list_fragments);
  if (family != static_cast<int>(InputDeviceType::KeyboardMouse)) {
    device_name = engine::EnumInfo<InputDeviceType>::Name(static_cast<InputDeviceType>(family));
    engine::Cursor::set_visible(false);
  } else if (IsKeyboardActive()) {
    device_name = engine::EnumInfo<InputDeviceType>::Name(InputDeviceType::KeyboardMouse);
    // Outside the main menu the cursor is left as it is; ApplyPausedCursorRule handles it during a
    // pause.
    if (MainMenuPresent()) engine::Cursor::set_visible(true);
  } else if (mouse_active()) {
    device_name = engine::EnumInfo<InputDeviceType>::Name(InputDeviceType::KeyboardMouse);
    if (MainMenuPresent()) {
      // Mouse use drops the menu's selection; the keyboard branch above keeps it.
      if (GameHooks::clear_menu_selection != nullptr) GameHooks::clear_menu_selection();
      engine::Cursor::set_visible(true);
    }
  } else if (IsGamepadSchemeOf(input)) {
    // Catches controllers with unfamiliar names: "usb gamepad" matches no list, but under a
    // gamepad scheme, with no key or mouse in use, it is shown as family 1.
    device_name = engine::EnumInfo<InputDeviceType>::Name(InputDeviceType::GamepadFamily1);
    engine::Cursor::set_visible(false);
  }
  if (GameState::glyph_registry) GameState::glyph_registry->SetDeviceName(device_name);
}

// Applies at time scale 0 alone, and goes by the control scheme, not by device_name. A missing
// player_input counts as no gamepad, so the cursor is shown.
void PlayerInputState::ApplyPausedCursorRule() const {
  if (engine::Time::time_scale() != 0.0f) return;
  const bool gamepad = IsGamepadScheme();
  if (!gamepad) engine::Cursor::set_visible(true);
  else if (engine::Cursor::visible()) engine::Cursor::set_visible(false);
}

bool PlayerInputState::IsGamepadScheme() const { return IsGamepadSchemeOf(player_input.get()); }

// True for the keyboard and mouse scheme alone; a gamepad scheme gives false although it has a
// name too.
bool PlayerInputState::IsSchemeNamed() const { return IsKeyboardMouseSchemeOf(player_input.get()); }

// Two scheme names count as gamepad. Null gives false here and in the keyboard test below, so a
// false from one does not imply the other.
bool PlayerInputState::IsGamepadSchemeOf(const engine::PlayerInput* input) {
  if (input == nullptr) return false;
  const std::string& scheme = input->current_control_scheme();
  return scheme == kGamepadScheme || scheme == kGamepadSchemeAlt;
}

bool PlayerInputState::IsKeyboardMouseSchemeOf(const engine::PlayerInput* input) {
  return input != nullptr && input->current_control_scheme() == kKeyboardMouseScheme;
}

bool PlayerInputState::IsKeyboardActive() {
  engine::Ref<engine::Keyboard> keyboard = engine::Keyboard::current();
  // Any key down is what "actuated" means for a keyboard.
  return keyboard && keyboard->any_key()->is_pressed();
}

bool PlayerInputState::IsMouseActive() {
  engine::Ref<engine::Mouse> mouse = engine::Mouse::current();
  // Looser than the switch in Update, which needs a click: here any movement since the last
  // reading is enough.
  return mouse && (mouse->left_button()->is_pressed() || mouse->delta()->ReadValue().magnitude() > 0.0f);
}

bool PlayerInputState::IsGamepadControlActive(const engine::InputControl& control) {
  const auto* button = dynamic_cast<const engine::ButtonControl*>(&control);
  // Sticks and other controls that are not buttons are refused here, as are synthetic ones; stick
  // use is picked up below instead.
  if (button == nullptr || control.synthetic()) return false;
  if (button->is_pressed()) return true;
  engine::Ref<engine::Gamepad> gamepad = engine::Gamepad::current();
  // Reads the sticks of the current gamepad, whichever button was passed in. With a stick off
  // centre, the first real button in Update's scan already counts as active.
  return gamepad && (gamepad->left_stick()->ReadValue().magnitude() > 0.0f ||
                     gamepad->right_stick()->ReadValue().magnitude() > 0.0f);
}

void PlayerInputState::SetFireAPressed(bool v) {
  // Pressed and held change together; a press refused by the gate leaves both as they were.
  if (Gated(v)) fire_a_pressed = fire_a_held = v;
}
void PlayerInputState::SetFireAReleased(bool v) {
  fire_a_released = v;
  fire_a_held = !v;
}
void PlayerInputState::SetFireBPressed(bool v) {
  if (Gated(v)) fire_b_pressed = fire_b_held = v;
}
void PlayerInputState::SetFireBReleased(bool v) {
  fire_b_released = v;
  fire_b_held = !v;
}
void PlayerInputState::SetAcceptPressed(bool v) {
  if (Gated(v)) accept_pressed = v;
}
void PlayerInputState::SetAbilityPressed(bool v) {
  // The Ability action has no canceled handler, so the flag outlasts the button until a false is
  // stored, which the gate lets through even during a pause.
  if (Gated(v)) ability_pressed = v;
}
void PlayerInputState::SetAbilityHeld(bool v) {
  // The start of AbilityHold passes true and can be refused; its end passes the button's value, so
  // a false ends the hold even at time scale 0.
  if (Gated(v)) ability_held = v;
}

// Lists the references Awake works with and the detection delay in unscaled seconds. The input
// flags and the running timer are not in the table.
const engine::FieldTable<PlayerInputState> PlayerInputState::fields{
    {"ui_input_module", &PlayerInputState::ui_input_module},
    {"actions_variant_b", &PlayerInputState::actions_variant_b},
    {"actions_variant_a", &PlayerInputState::actions_variant_a},
    {"player_input", &PlayerInputState::player_input},
    {"device_check_delay", &PlayerInputState::device_check_delay}};

ENGINE_COMPONENT(PlayerInputState);

}  // namespace game
