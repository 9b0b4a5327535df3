#include "src/hud/boss_bar_queue.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(BossBarQueue);

}  // namespace game
