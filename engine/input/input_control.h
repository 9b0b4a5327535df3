#pragma once
// Controls: the buttons, axes and 2D values of an input device.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector2.h"

namespace engine {

class InputDevice;

// What a control's state holds.
enum class ControlKind { Button, Axis, Vector2 };

class InputControl : public Object {
 public:
  const std::string& display_name() const { return display_name_; }
  // Device path: "/Keyboard/space", "/Gamepad/leftStick/up".
  const std::string& path() const { return path_; }
  // Path inside the device: "space", "leftStick/up".
  const std::string& control_path() const { return control_path_; }
  Ref<InputDevice> device() const;
  // True for controls computed from others (any key, stick directions).
  bool synthetic() const { return synthetic_; }
  // "Noisy" controls (pointer position and delta) never count as the player using a device.
  bool noisy() const { return noisy_; }
  ControlKind kind() const { return kind_; }
  // 0 at rest; a button's or axis' absolute value, a 2D value's length.
  float EvaluateMagnitude() const;
  // Away from rest: magnitude above 0 with the default threshold, else at least the threshold.
  bool IsActuated(float threshold = 0) const;
  float ReadFloat() const { return value_; }
  Vector2 ReadVector2() const { return vector_; }
  const std::vector<InputControl*>& children() const { return children_; }
  InputControl* parent() const { return parent_; }

  InputControl(ControlKind kind, std::string control_path, std::string display_name, bool synthetic);

 protected:
  friend struct InputStateAccess;
  friend class InputDevice;
  friend class Mouse;
  ControlKind kind_;
  std::string control_path_;
  std::string path_;
  std::string display_name_;
  bool synthetic_ = false;
  bool noisy_ = false;
  InputDevice* device_ = nullptr;
  InputControl* parent_ = nullptr;
  std::vector<InputControl*> children_;
  // Which part of the parent's 2D value a child reads: 'x', 'y', 'u', 'd', 'l', 'r' (0: own state).
  char derive_ = 0;
  float value_ = 0;
  Vector2 vector_{};
  // Button state: pressed now, and the input update of the last press and release.
  bool pressed_ = false;
  uint64_t press_update_ = 0;
  uint64_t release_update_ = 0;
};

// A button (or a 0..1 axis read as one): pressed at 0.5 or more.
class ButtonControl : public InputControl {
 public:
  static constexpr float kPressPoint = 0.5f;
  bool is_pressed() const;
  bool was_pressed_this_frame() const;
  bool was_released_this_frame() const;
  using InputControl::InputControl;
};

class Vector2Control : public InputControl {
 public:
  Vector2 ReadValue() const { return ReadVector2(); }
  using InputControl::InputControl;
};

// A thumbstick: a 2D value with x, y and up/down/left/right children.
class StickControl : public Vector2Control {
 public:
  using Vector2Control::Vector2Control;
};

}  // namespace engine
