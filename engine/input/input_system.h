#pragma once
// InputSystem: the connected devices and the per-frame input update.
#include <cstdint>
#include <span>

#include "engine/core/event.h"
#include "engine/input/input_device.h"

namespace engine {

class InputSystem {
 public:
  InputSystem() = delete;
  // Connected devices in the order they were added (a keyboard and a mouse from the start).
  static std::span<const Ref<InputDevice>> devices();
  static Event<Ref<InputDevice>, InputDeviceChange>& on_device_change();
};

}  // namespace engine
