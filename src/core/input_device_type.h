#pragma once
// Device families; the member name is the device name stored and passed around as text.
#include "engine/core/enum_info.h"

namespace game {

enum class InputDeviceType : int { KeyboardMouse = 0, GamepadFamily1 = 1, GamepadFamily2 = 2, GamepadFamily3 = 3 };
ENGINE_ENUM(InputDeviceType, KeyboardMouse, GamepadFamily1, GamepadFamily2, GamepadFamily3);

}  // namespace game
