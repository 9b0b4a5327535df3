#pragma once
// Public API of the physics module.
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/rigidbody.h"
