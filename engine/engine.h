#pragma once
// The whole public API of the engine stand-in.
#include "engine/math/math.h"
#include "engine/core/core.h"
#include "engine/app/app.h"
#include "engine/io/io.h"
#include "engine/physics/physics.h"
#include "engine/navigation/navigation.h"
#include "engine/audio/audio.h"
#include "engine/animation/animation.h"
#include "engine/render/render.h"
#include "engine/ui/ui.h"
#include "engine/input/input.h"
