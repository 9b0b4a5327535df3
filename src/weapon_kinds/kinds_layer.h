#pragma once
// The kinds layer's registration call (see src/core/core_layer.h): the weapon and enemy kinds
// register themselves on the frameworks' factories as the layer loads.
namespace game {

void RegisterKindsLayer();

}  // namespace game
