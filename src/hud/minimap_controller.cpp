#include "src/hud/minimap_controller.h"

#include <algorithm>

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(MinimapController);

void MinimapController::RemoveTarget(const std::shared_ptr<MinimapTarget>& record) {
  if (!record) return;
  if (std::find(free_targets.begin(), free_targets.end(), record) == free_targets.end()) {
    free_targets.push_back(record);
  }
  if (record->icon) record->icon->SetActive(false);
  tracked_targets.erase(std::remove(tracked_targets.begin(), tracked_targets.end(), record), tracked_targets.end());
}

}  // namespace game
