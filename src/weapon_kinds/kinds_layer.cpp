#include "src/weapon_kinds/kinds_layer.h"

#include "src/enemy_kinds/enemy_kinds_layer.h"

namespace game {

// The weapon kinds keep no process-wide values of their own: registering the enemy kinds' layer
// (and through it the layers below) is all this layer adds.
void RegisterKindsLayer() { RegisterEnemyKindsLayer(); }

}  // namespace game
