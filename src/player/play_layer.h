#pragma once
// The play layer's registration call (see src/core/core_layer.h): installs the hooks through which
// the layers below reach the run's scene.
namespace game {

void RegisterPlayLayer();

}  // namespace game
