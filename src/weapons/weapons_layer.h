#pragma once
// The weapons layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterWeaponsLayer();

}  // namespace game
