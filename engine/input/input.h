#pragma once
// Public API of the input module.
#include "engine/input/input_action.h"
#include "engine/input/input_control.h"
#include "engine/input/input_device.h"
#include "engine/input/input_system.h"
#include "engine/input/legacy_input.h"
#include "engine/input/player_input.h"
