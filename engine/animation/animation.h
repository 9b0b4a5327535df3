#pragma once
// Public API of the animation module.
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
