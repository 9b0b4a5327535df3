#pragma once
// The menu-side twin of PlayerInputState: it receives the menu actions as messages of its
// PlayerInput, keeps the same device detection and answers the same scheme question for the menus.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/input/player_input.h"
#include "engine/math/vector2.h"

namespace game {

class InputSchemeWatcher : public engine::Behaviour {
 public:
  engine::Ref<engine::PlayerInput> player_input;
  engine::Vector2 navigate{0, 0};  // menu lists move their selection while it is not zero
  engine::Vector2 scroll{0, 0};    // scroll views add y times the frame time
  bool back_pressed = false;       // the main menu treats it as Escape and clears it
  bool spare_a = false;
  std::string device_name;  // an InputDeviceType member name
  bool spare_b = false;
  bool menu_action_a_pressed = false;
  bool menu_action_b_pressed = false;
  bool next_page_pressed = false;      // the gamepad's right shoulder went down this frame
  bool previous_page_pressed = false;  // the gamepad's left shoulder went down this frame

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool focus) override;
  void OnDestroy() override;

  // Runs the detection half a second later (the PlayerInput's controls-changed event).
  void ScheduleDetection(engine::PlayerInput& input);
  // The device-type detection of the player's input state, on this component's PlayerInput.
  void OnControlsChanged();
  bool IsGamepadScheme() const;
  bool IsSchemeNamed() const;
  static bool IsMouseButtonDown();

  // The PlayerInput's messages, one per action of the menu's map.
  void OnNavigate(engine::InputValue value) { navigate = value.Get<engine::Vector2>(); }
  void OnScroll(engine::InputValue value) { scroll = value.Get<engine::Vector2>(); }
  void OnBack(engine::InputValue value) { back_pressed = value.is_pressed(); }
  void OnSpareA(engine::InputValue value) { spare_a = value.is_pressed(); }
  void OnSpareB(engine::InputValue value) { spare_b = value.is_pressed(); }
  void OnMenuActionA(engine::InputValue value) { menu_action_a_pressed = value.is_pressed(); }
  void OnMenuActionB(engine::InputValue value) { menu_action_b_pressed = value.is_pressed(); }
  void SetNavigate(engine::Vector2 v) { navigate = v; }
  void SetScroll(engine::Vector2 v) { scroll = v; }
  void SetBack(bool v) { back_pressed = v; }
  void SetSpareA(bool v) { spare_a = v; }
  void SetSpareB(bool v) { spare_b = v; }
  void SetMenuActionA(bool v) { menu_action_a_pressed = v; }
  void SetMenuActionB(bool v) { menu_action_b_pressed = v; }

  static const engine::FieldTable<InputSchemeWatcher> fields;
  static const engine::MessageTable<InputSchemeWatcher> messages;

 private:
  engine::ListenerId controls_listener_ = 0;
  engine::Ref<engine::PlayerInput> subscribed_;
};

}  // namespace game
