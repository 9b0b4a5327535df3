#pragma once
// The profile layer's registration call (see src/core/core_layer.h).
namespace game {

void RegisterProfileLayer();

}  // namespace game
