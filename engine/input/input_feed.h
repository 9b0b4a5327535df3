#pragma once
// Engine-internal: how simulated input reaches the devices. Tests and the runner go through
// engine::testing::InputDriver; game code never calls these.
#include <string_view>

#include "engine/input/input_device.h"
#include "engine/math/vector2.h"

namespace engine::detail {

// The control at "<Layout>/control" on the current device of that layout, or "/Device/control";
// null (with an error logged) when nothing matches.
Ref<InputControl> ResolveInputPath(std::string_view path);
// Queued for the next input update, in call order.
void QueueControlValue(Ref<InputControl> control, float value);
void QueueControlVector(Ref<InputControl> control, Vector2 value);
void QueueMouseMove(Ref<Mouse> mouse, Vector2 delta);
void QueueMouseScroll(Ref<Mouse> mouse, Vector2 delta);
// Creates a device of a known layout; it connects at the next input update. Null for an unknown layout.
Ref<InputDevice> QueueAddDevice(std::string_view layout, std::string_view name);
// Disconnects the device at the next input update and then destroys it.
void QueueRemoveDevice(Ref<InputDevice> device);
// Runs the input update now (the runtime does it in its input phase).
void RunInputUpdate();

}  // namespace engine::detail
