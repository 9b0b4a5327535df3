#pragma once
// Public API of the navigation module.
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/off_mesh_link.h"
