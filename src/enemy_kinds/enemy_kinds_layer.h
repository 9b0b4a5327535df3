#pragma once
// The enemy kinds' registration call (see src/core/core_layer.h).
namespace game {

void RegisterEnemyKindsLayer();

}  // namespace game
