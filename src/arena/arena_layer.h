#pragma once
// The arena layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterArenaLayer();

}  // namespace game
