#pragma once
// Simulated input for tests and the runner's scripted driver. Changes apply at the next input
// update (the runtime's input phase), in call order.
#include <string_view>

#include "engine/input/input_device.h"
#include "engine/input/input_feed.h"
#include "engine/math/vector2.h"

namespace engine::testing {

class InputDriver {
 public:
  // Presses a button ("<Keyboard>/space", "<Gamepad>/buttonSouth", "<Mouse>/leftButton"); analog
  // buttons (triggers) take a value in 0..1.
  static void Press(std::string_view path, float value = 1) {
    detail::QueueControlValue(detail::ResolveInputPath(path), value);
  }
  static void Release(std::string_view path) { detail::QueueControlValue(detail::ResolveInputPath(path), 0); }
  // Holds a 2D control ("<Gamepad>/leftStick") at a value until set again.
  static void SetStick(std::string_view path, Vector2 value) {
    detail::QueueControlVector(detail::ResolveInputPath(path), value);
  }
  // Moves the current mouse by `delta` pixels (position and this update's delta).
  static void MoveMouse(Vector2 delta) { detail::QueueMouseMove(Mouse::current(), delta); }
  // Turns the current mouse's wheel (notches; positive y = away from the player).
  static void Scroll(Vector2 delta) { detail::QueueMouseScroll(Mouse::current(), delta); }
  // Connects a device of a layout ("Gamepad", "DualShockGamepad", "Keyboard"); null for an unknown one.
  static Ref<InputDevice> AddDevice(std::string_view layout, std::string_view name) {
    return detail::QueueAddDevice(layout, name);
  }
  static void RemoveDevice(Ref<InputDevice> device) { detail::QueueRemoveDevice(device); }
};

}  // namespace engine::testing
