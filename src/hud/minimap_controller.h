#pragma once
// The in-run minimap: a fixed set of marker records, each with an icon, handed out to tracked
// targets and taken back when a target goes away.
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// One minimap marker: what it follows and the icon that shows it.
struct MinimapTarget {
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> icon;
};

class MinimapController : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<MinimapTarget>> free_targets;
  std::vector<std::shared_ptr<MinimapTarget>> tracked_targets;

  // Gives the record back to the free list (once), hides its icon and stops tracking it.
  void RemoveTarget(const std::shared_ptr<MinimapTarget>& record);
};

}  // namespace game
