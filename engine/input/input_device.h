#pragma once
// Simulated input devices: keyboard, mouse and gamepads.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input_control.h"
#include "engine/input/keys.h"

namespace engine {

struct InputDeviceDescription {
  std::string product;
  std::string manufacturer;
};

enum class InputDeviceChange { Added, Removed };

class InputDevice : public Object {
 public:
  // The name the device was added with ("Keyboard", "Xbox Controller").
  const std::string& display_name() const { return display_name_; }
  // Its layout: "Keyboard", "Mouse", "Gamepad" or a gamepad family ("DualShockGamepad").
  const std::string& layout() const { return layout_; }
  const InputDeviceDescription& description() const { return description_; }
  // Every control, depth first (a stick, then its children).
  std::span<const Ref<InputControl>> all_controls() const { return all_controls_; }
  // The control at a path inside the device ("leftStick/up"), or null.
  Ref<InputControl> FindControl(std::string_view control_path) const;
  // True while the device is connected (false once removed).
  bool added() const { return added_; }
  // "/Keyboard", "/Gamepad1": the device part of its controls' paths.
  const std::string& path() const { return path_; }

 protected:
  InputDevice(std::string layout, std::string display_name);
  // Creates a control (and its children, for 2D values) owned by this device.
  template <class C>
  Ref<C> AddControl(ControlKind kind, std::string control_path, std::string display_name, bool synthetic = false);

  // Adds x and y (and up/down/left/right when `directions`) under a 2D control.
  void AddStickChildren(InputControl* parent, bool directions);

 private:
  friend struct InputStateAccess;
  std::string layout_;
  std::string display_name_;
  std::string path_;
  InputDeviceDescription description_;
  std::vector<Ref<InputControl>> all_controls_;
  bool added_ = true;
};

// Keys by name; enum order is the keyboard's control order.
enum class Key : int {
#define ENGINE_KEY_ENUM(member, name) member,
  ENGINE_KEYBOARD_KEYS(ENGINE_KEY_ENUM)
#undef ENGINE_KEY_ENUM
  Count
};

class Keyboard : public InputDevice {
 public:
  // The keyboard used or added last, or null.
  static Ref<Keyboard> current();
  // Pressed while any key is down (synthetic).
  Ref<ButtonControl> any_key() const { return any_key_; }
  Ref<ButtonControl> operator[](Key key) const;

  explicit Keyboard(std::string display_name);

 private:
  Ref<ButtonControl> any_key_;
  std::vector<Ref<ButtonControl>> keys_;
};

class Mouse : public InputDevice {
 public:
  static Ref<Mouse> current();
  Ref<ButtonControl> left_button() const { return left_button_; }
  Ref<ButtonControl> right_button() const { return right_button_; }
  Ref<ButtonControl> middle_button() const { return middle_button_; }
  // Pixels from the bottom left of the screen.
  Ref<Vector2Control> position() const { return position_; }
  // Motion since the last input update.
  Ref<Vector2Control> delta() const { return delta_; }
  // Wheel motion since the last input update (one notch = 1 on y).
  Ref<Vector2Control> scroll() const { return scroll_; }

  explicit Mouse(std::string display_name);

 private:
  Ref<ButtonControl> left_button_, right_button_, middle_button_;
  Ref<Vector2Control> position_, delta_, scroll_;
};

class Gamepad : public InputDevice {
 public:
  // The gamepad used or added last; null when none is connected.
  static Ref<Gamepad> current();
  Ref<StickControl> left_stick() const { return left_stick_; }
  Ref<StickControl> right_stick() const { return right_stick_; }
  Ref<ButtonControl> left_shoulder() const { return left_shoulder_; }
  Ref<ButtonControl> right_shoulder() const { return right_shoulder_; }
  Ref<ButtonControl> button_south() const { return button_south_; }
  Ref<ButtonControl> button_east() const { return button_east_; }
  Ref<ButtonControl> button_west() const { return button_west_; }
  Ref<ButtonControl> button_north() const { return button_north_; }
  Ref<ButtonControl> start_button() const { return start_button_; }
  Ref<ButtonControl> select_button() const { return select_button_; }

  Gamepad(std::string layout, std::string display_name);

 private:
  Ref<StickControl> left_stick_, right_stick_;
  Ref<ButtonControl> left_shoulder_, right_shoulder_, button_south_, button_east_, button_west_, button_north_,
      start_button_, select_button_;
};

}  // namespace engine
