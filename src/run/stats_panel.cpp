#include "src/run/stats_panel.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(StatsPanel);

}  // namespace game
