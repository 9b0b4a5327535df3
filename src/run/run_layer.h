#pragma once
// The run layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterRunLayer();

}  // namespace game
