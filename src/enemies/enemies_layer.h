#pragma once
// The enemies layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterEnemiesLayer();

}  // namespace game
