#include "src/scene/scene_layer.h"

#include "src/run/run_layer.h"

namespace game {

void RegisterSceneLayer() { RegisterRunLayer(); }

}  // namespace game
