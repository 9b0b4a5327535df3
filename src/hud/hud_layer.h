#pragma once
// The HUD layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterHudLayer();

}  // namespace game
