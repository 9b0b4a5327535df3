#pragma once
// A level volume that springs swarm enemies on the player. At start it scatters candidate points
// through its box; while the player is inside, every point he comes near releases one group of a
// swarm kind ahead of it. A budget caps the group sizes released; run modifier 47, active on the
// first frame, keeps the spawner silent for the whole scene. The player leaving forwards ends it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class AmbushSpawner : public engine::Behaviour {
 public:
  static constexpr int kPointCost = 5;  // one candidate point per this much budget
  static constexpr int kLateralMin = -9;
  static constexpr int kLateralEnd = 9;  // excluded
  static constexpr int kHeightEnd = 9;   // excluded

  int budget = 0;
  std::vector<int> swarm_kinds;
  int spent = 0;
  engine::Ref<engine::Transform> box;
  std::vector<engine::Vector3> candidate_points;
  std::vector<int> kind_pool;  // the kinds that still fit the budget
  bool triggered = false;
  int held_value = 0;           // kept, never read
  float forward_offset = 35.0f;  // groups appear this far ahead of their point
  float trigger_radius = 10.0f;  // a point is released by the player this near
  bool blocked = false;
  bool initialised = false;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<AmbushSpawner> fields;

 private:
  // Draws a kind that fits the budget; -1 when none is left, or when one had to be dropped first
  // (the point waits for the next frame).
  int DrawKind();
};

}  // namespace game
