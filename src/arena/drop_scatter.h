#pragma once
// A level zone (a box under the player's zone root) that scatters the experience of the kills
// inside it: it hands out a fixed total of pickup value, and kills deep inside the zone (towards
// its front face) give larger pickups.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class DropScatter : public engine::Behaviour {
 public:
  static constexpr int kDropPool = 0;  // the pool manager's experience pickup

  int max_amount = 0;
  int dropped = 0;
  engine::Ref<engine::Transform> zone;
  std::vector<int> amounts;  // the pickup sizes; a size that no longer fits is gone for good

  void Start() override;
  // The drops of a kill at `position`.
  void Drop(engine::Vector3 position);
  // `wanted` when that much is left; else the last size that fits, sizes that do not fit removed.
  int FitAmount(int wanted);
  // 0.1 at the back face to 1.1 at the front; 0 outside the box.
  float DepthOf(engine::Vector3 position) const;

  static const engine::FieldTable<DropScatter> fields;

 private:
  void Place(engine::Vector3 at, int amount);
};

}  // namespace game
