/*
 * Scatters candidate points through a box and turns those near the player into enemy groups until
 * a budget is spent. The trigger callbacks only flip `triggered`; Update does the spawning, asking
 * DrawKind for a kind for each point in reach. The state runs one way: `spent` only rises after
 * Start, while used points and kinds that no longer fit are erased.
 */
#include "src/arena/ambush_spawner.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/arena/player_trigger.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<AmbushSpawner> AmbushSpawner::fields{{"budget", &AmbushSpawner::budget},
                                                              {"swarm_kinds", &AmbushSpawner::swarm_kinds},
                                                              {"forward_offset", &AmbushSpawner::forward_offset},
                                                              {"trigger_radius", &AmbushSpawner::trigger_radius}};
ENGINE_COMPONENT(AmbushSpawner);

void AmbushSpawner::Start() {
  box = transform();
  candidate_points.clear();
  candidate_points.reserve(5);
  const float half = box->lossy_scale().z * 0.5f;
  kind_pool = swarm_kinds;
  // Where the enemies follow path points, a group ahead of the box's far end would stand past it.
  const EnemyManager* em = GameState::enemy_manager.get();
  // Update adds forward_offset to the point when it spawns, so the range is shortened by the same
  // amount here. In a box 100 deep with offset 35, depth runs from -50 to 15, and the group
  // appears at most 50 ahead of the centre.
  const float back = em != nullptr && em->follows_path_points ? forward_offset : 0.0f;
  const Vector3 p = box->position();
  const Vector3 right = box->right();
  const Vector3 forward = box->forward();
  // Integer division: a budget of 23 gives 4 points, and one below 5 gives none, so nothing is
  // ever released.
  for (int i = 0; i < budget / kPointCost; ++i) {
    const int lateral = engine::Random::Range(kLateralMin, kLateralEnd);
    // The height is a world height, not one above the box.
    const int height = engine::Random::Range(0, kHeightEnd);
    const float depth = engine::Random::Range(-half, half - back);
    candidate_points.push_back(Vector3{p.x, static_cast<float>(height), p.z} + right * static_cast<float>(lateral) +
                               forward * depth);
  }
}

void AmbushSpawner::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (IsPlayerCollider(other)) triggered = true;
}

void AmbushSpawner::OnTriggerExit(engine::Ref<engine::Collider> other) {
  const PlayerMovement* player = CurrentPlayerMovement();
  // Without a player or box the side of the exit cannot be judged, and `triggered` stays as it
  // was.
  if (!IsPlayerCollider(other) || player == nullptr || !box) return;
  // Through the far side the player has passed the ambush; backwards it stays live.
  if (Vector3::Dot(CurrentPlayerTransform()->position() - box->position(), box->forward()) > 0) triggered = false;
}

// Erasing a kind for good is valid because the remaining budget never grows. With budget 20 and 12
// spent, a group of 10 would reach 22, so its kind is dropped; if the next draw fits, the result
// is still -1, and that kind can be drawn on the next frame.
int AmbushSpawner::DrawKind() {
  bool dropped = false;
  while (!kind_pool.empty()) {
    const int index = engine::Random::Range(0, static_cast<int>(kind_pool.size()));
    const int kind = kind_pool[static_cast<std::size_t>(index)];
    if (spent + EnemyManager::GetGroupSize(kind) <= budget) return dropped ? -1 : kind;
    kind_pool.erase(kind_pool.begin() + index);
    dropped = true;
  }
  return -1;
}

void AmbushSpawner::Update() {
  if (!initialised) {
    initialised = true;
    blocked = RunModifiers::FindActiveModifier(kModNoAmbushes).stat_key != 0;
  }
  if (blocked || !triggered || spent >= budget) return;
  const PlayerMovement* player = CurrentPlayerMovement();
  EnemyManager* em = GameState::enemy_manager.get();
  if (player == nullptr || em == nullptr || !box) return;
  const Vector3 at = CurrentPlayerTransform()->position();
  const float radius_sq = trigger_radius * trigger_radius;
  for (std::size_t i = 0; i < candidate_points.size() && spent < budget;) {
    if (!((at - candidate_points[i]).sqr_magnitude() < radius_sq)) {
      ++i;
      continue;
    }
    const int kind = DrawKind();
    // The point stays in the list. Once the pool is empty, every later frame ends here too.
    if (kind < 0) return;
    WorldTally::CountSpawn(WorldTally::kAmbush,
                           em->SpawnEnemy(kind, candidate_points[i] + box->forward() * forward_offset, true, true, -1.0f, false));
    // Erasing moves the next point into slot i, so i is not advanced.
    candidate_points.erase(candidate_points.begin() + static_cast<std::ptrdiff_t>(i));
    spent += EnemyManager::GetGroupSize(kind);
  }
}

}  // namespace game
