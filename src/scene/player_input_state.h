#pragma once
// The player's input in an arena scene: it owns the player's PlayerInput, gives it the action asset
// of the current game variant, and turns every action event into flags and vectors that the player
// and the in-run screens poll. A pressed or released flag stays set until its consumer clears it; a
// held flag follows its button. It also switches the control scheme to the kind of device touched
// last, so the cursor, the glyphs and the scheme follow the device, and pauses when the paired
// device is lost.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/input/input_control.h"
#include "engine/input/player_input.h"
#include "engine/math/vector2.h"
#include "engine/ui/input_module.h"

namespace game {

class PlayerInputState : public engine::Behaviour {
 public:
  // Control schemes of the action assets (the same in both).
  static constexpr const char* kKeyboardMouseScheme = "KeyboardMouse";
  static constexpr const char* kGamepadScheme = "Gamepad";
  static constexpr const char* kGamepadSchemeAlt = "GamepadAlt";

  engine::Ref<engine::InputSystemUIInputModule> ui_input_module;  // switched together with the player's asset
  engine::Ref<engine::InputActionAsset> actions_variant_b;
  engine::Ref<engine::InputActionAsset> actions_variant_a;
  engine::Ref<engine::PlayerInput> player_input;
  engine::Vector2 navigate{0, 0};
  bool menu_pressed = false;  // read as a pause request by the player
  std::string device_name;    // an InputDeviceType member name
  bool shop_primary_pressed = false;    // level up the selected loadout cell
  bool shop_secondary_pressed = false;  // the second shop-grid key
  bool extra_life_pressed = false;      // continue with the queued level-ups
  engine::Vector2 move{0, 0};
  engine::Vector2 look{0, 0};  // also drives the weapon sway
  bool fire_a_pressed = false;
  bool fire_a_held = false;
  bool fire_a_released = false;
  bool fire_b_pressed = false;
  bool fire_b_held = false;
  bool fire_b_released = false;
  bool fire_all_held = false;  // every weapon of groups 0 and 1 fires each frame
  bool accept_pressed = false;  // accept the pickup offer; also the jump
  bool ability_pressed = false;
  bool ability_held = false;
  bool sprint_held = false;
  bool interact_held = false;
  bool group2_pressed = false;
  bool group2_released = false;
  bool group3_pressed = false;
  bool group3_released = false;
  bool pause_pressed = false;
  bool tutorial_pressed = false;
  float device_check_timer = 0.5f;  // unscaled seconds to the next device detection; idle at 0 or less
  float device_check_delay = 0.5f;  // what a scheme change arms the countdown with
  // Set by scene events only: the back key of the pause menu.
  bool back_pressed = false;
  // The skill action (placed skills, dash, slam and the other skills of the run's modifiers).
  bool skill_pressed = false;
  // While held, the weapons of groups 0 and 1 stop firing and reload.
  bool reload_held = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The action dispatch (the PlayerInput's action-triggered event).
  void OnActionTriggered(engine::CallbackContext& context);
  // Arms the device-check countdown unless it runs (the PlayerInput's controls-changed event).
  void ScheduleDetection(engine::PlayerInput& input);
  // The paired device went away: the run pauses on the pause menu.
  void OnDeviceLost(engine::PlayerInput& input);
  // Names the device family in use from the paired devices and recent activity.
  void DetectDeviceType();
  // The device rule the run's input and the menu's watcher share, on the input's paired devices:
  // the family the first one's name tells; else keyboard and mouse while a key is down or
  // `mouse_active` holds, or the first gamepad family while a gamepad scheme is in use. The cursor
  // follows the device and the glyph registry learns its name. Nothing changes without an input.
  static void DetectDevice(const engine::PlayerInput* input, int first_list_fragments, bool (*mouse_active)(),
                           std::string& device_name);
  // The current control scheme is one of the two gamepad schemes.
  bool IsGamepadScheme() const;
  // The current control scheme is the keyboard-and-mouse scheme.
  bool IsSchemeNamed() const;
  // The same two questions of any input (false without one).
  static bool IsGamepadSchemeOf(const engine::PlayerInput* input);
  static bool IsKeyboardMouseSchemeOf(const engine::PlayerInput* input);
  // A current keyboard exists and a key is down.
  static bool IsKeyboardActive();
  // A current mouse exists and its left button is down or it moved.
  static bool IsMouseActive();
  // Used by Update: a real button control, pressed or with a stick of the current gamepad moved.
  static bool IsGamepadControlActive(const engine::InputControl& control);
  // The family of a lower-cased device display name; KeyboardMouse when no fragment matches.
  // `first_list_fragments` limits the first family's fragments (the menu's watcher knows fewer).
  static int DeviceFamilyOf(const std::string& lowered_name, int first_list_fragments = 3);

  // Setters for scene-configured events. A gated write drops a true value while the game is
  // paused (time scale 0); a false value always lands.
  void SetFireAPressed(bool v);
  void SetFireAReleased(bool v);
  void SetFireBPressed(bool v);
  void SetFireBReleased(bool v);
  void SetAcceptPressed(bool v);
  void SetAbilityPressed(bool v);
  void SetAbilityHeld(bool v);
  void SetFireAllHeld(bool v) { fire_all_held = v; }
  void SetSprintHeld(bool v) { sprint_held = v; }
  void SetInteractHeld(bool v) { interact_held = v; }
  void SetGroup2Pressed(bool v) { group2_pressed = v; }
  void SetGroup2Released(bool v) { group2_released = v; }
  void SetGroup3Pressed(bool v) { group3_pressed = v; }
  void SetGroup3Released(bool v) { group3_released = v; }
  void SetPausePressed(bool v) { pause_pressed = v; }
  void SetTutorialPressed(bool v) { tutorial_pressed = v; }
  void SetBackPressed(bool v) { back_pressed = v; }
  void SetMove(engine::Vector2 v) { move = v; }
  void SetLook(engine::Vector2 v) { look = v; }

  static const engine::FieldTable<PlayerInputState> fields;

 private:
  // After a detection: a paused game shows the cursor on keyboard and mouse and hides it on a gamepad.
  void ApplyPausedCursorRule() const;
  // The pause action: the pause menu opens over a running run.
  void OpenPauseFromAction();
  engine::ListenerId action_listener_ = 0;
  engine::ListenerId controls_listener_ = 0;
  engine::ListenerId lost_listener_ = 0;
  engine::Ref<engine::PlayerInput> subscribed_;
};

}  // namespace game
