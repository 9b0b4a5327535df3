#pragma once
// The in-run minimap: a fixed set of marker records, each with an icon, handed out to tracked
// targets and taken back when a target goes away.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// One minimap marker: what it follows and the icon that shows it.
struct MinimapTarget {
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> icon;
  int icon_kind = 0;
};

class MinimapController : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<MinimapTarget>> free_targets;
  std::vector<std::shared_ptr<MinimapTarget>> tracked_targets;

  engine::Ref<engine::GameObject> icon_prefab;  // a new icon when no free record is left
  float view_radius_sq = 0;  // square of the minimap camera's half size

  // Takes a free record (or makes one), shows its icon and tracks the transform.
  std::shared_ptr<MinimapTarget> AddTarget(int icon_kind, engine::Ref<engine::Transform> target);
  // Gives the record back to the free list (once), hides its icon and stops tracking it.
  void RemoveTarget(const std::shared_ptr<MinimapTarget>& record);

  static const engine::FieldTable<MinimapController> fields;
};

}  // namespace game
