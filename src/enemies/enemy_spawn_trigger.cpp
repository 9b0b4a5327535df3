#include "src/enemies/enemy_spawn_trigger.h"

namespace game {

ENGINE_COMPONENT(EnemySpawnTrigger);

}  // namespace game
