#include "src/weapon_kinds/kinds_layer.h"

#include "src/player/play_layer.h"

namespace game {

void RegisterKindsLayer() { RegisterPlayLayer(); }

}  // namespace game
