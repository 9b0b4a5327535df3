#pragma once
// The scene layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterSceneLayer();

}  // namespace game
