/*
 * Polls its slots each frame and refills the empty ones through the enemy manager. Each slot runs
 * its own countdown, which moves only while the slot is empty and the component is active.
 */
#include "src/arena/enemy_respawner.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<RespawnSlot> RespawnSlot::fields{{"kind", &RespawnSlot::kind}, {"point", &RespawnSlot::point}};
const engine::FieldTable<EnemyRespawner> EnemyRespawner::fields{{"respawn_delay", &EnemyRespawner::respawn_delay},
                                                                {"active", &EnemyRespawner::active},
                                                                {"slots", &EnemyRespawner::slots}};
ENGINE_COMPONENT(EnemyRespawner);

// Taken once: if no manager is set by then, Update returns early until something else fills the
// reference.
void EnemyRespawner::Awake() { enemy_manager = GameState::enemy_manager; }

void EnemyRespawner::Update() {
  if (!active) return;
  EnemyManager* em = enemy_manager.get();
  if (em == nullptr) return;
  const float dt = engine::Time::delta_time();
  for (RespawnSlot& slot : slots) {
    // A body the pool has parked is hidden: the slot counts as empty though the object lives on.
    if (slot.enemy && slot.enemy->game_object()->active_self()) continue;
    slot.timer -= dt;
    // The timer keeps falling while the point is missing, so an overdue slot spawns on the first
    // update after it gets one.
    if (slot.timer > 0 || !slot.point) continue;
    slot.enemy = em->SpawnEnemy(slot.kind, slot.point->position(), false, false, -1, false);
    WorldTally::CountSpawn(WorldTally::kRespawner, slot.enemy);
    // Restarted whatever the spawn returned, so a slot left empty tries again after the full
    // delay, not on the next frame.
    slot.timer = respawn_delay;
  }
}

}  // namespace game
