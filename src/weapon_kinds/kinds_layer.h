#pragma once
// The weapon kinds' registration call (see src/core/core_layer.h): the weapon kinds register
// themselves on the framework's factory as the library loads; the call registers the enemy kinds'
// layer below them too.
namespace game {

void RegisterKindsLayer();

}  // namespace game
