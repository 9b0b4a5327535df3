#include "src/hud/minimap_controller.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace game {

const engine::FieldTable<MinimapController> MinimapController::fields{
    {"icon_prefab", &MinimapController::icon_prefab}, {"view_radius_sq", &MinimapController::view_radius_sq}};
ENGINE_COMPONENT(MinimapController);

std::shared_ptr<MinimapTarget> MinimapController::AddTarget(int icon_kind, engine::Ref<engine::Transform> target) {
  std::shared_ptr<MinimapTarget> record;
  if (!free_targets.empty()) {
    record = free_targets.back();
    free_targets.pop_back();
  } else {
    record = std::make_shared<MinimapTarget>();
    if (icon_prefab) record->icon = engine::Object::Instantiate(icon_prefab, transform(), false);
  }
  record->target = target;
  record->icon_kind = icon_kind;
  if (record->icon) record->icon->SetActive(true);
  tracked_targets.push_back(record);
  return record;
}

void MinimapController::RemoveTarget(const std::shared_ptr<MinimapTarget>& record) {
  if (!record) return;
  if (std::find(free_targets.begin(), free_targets.end(), record) == free_targets.end()) {
    free_targets.push_back(record);
  }
  if (record->icon) record->icon->SetActive(false);
  record->target = {};
  tracked_targets.erase(std::remove(tracked_targets.begin(), tracked_targets.end(), record), tracked_targets.end());
}

}  // namespace game
