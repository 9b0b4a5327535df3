/*
 * Roams through FindFreeSpot on each tick while a timer gathers time, and asks the enemy manager
 * for a minion whenever the timer passes the interval. Init fills that timer for each life, but
 * sets up the patrol memory once.
 */
#include "src/enemy_kinds/minion_spawner_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<MinionSpawnerBehaviour> MinionSpawnerBehaviour::fields{
    StandardEnemyBehaviour::fields, {{"spawn_interval", &MinionSpawnerBehaviour::spawn_interval}}};
ENGINE_COMPONENT(MinionSpawnerBehaviour);

void MinionSpawnerBehaviour::Init(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  if (!initialized) {
    visited_spots.assign(kRememberedSpots, engine::Vector3{0, 0, 0});
    initialized = true;
  }
  // A full timer: the first minion comes on the first frame that adds time.
  spawn_timer = spawn_interval;
}

void MinionSpawnerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  FindFreeSpot(enemy, visited_spots, visited_count, current_spot);
  // Time on an off-mesh link does not count.
  const engine::NavMeshAgent* agent = e.agent.get();
  if ((agent == nullptr || !agent->is_on_off_mesh_link()) && !e.on_link) spawn_timer += engine::Time::delta_time();
  if (!(spawn_timer > spawn_interval)) return;
  // Subtracting keeps the remainder: with an interval of 10, a timer at 10.02 goes on from 0.02.
  // The interval is spent before the manager is looked up, so without a manager that minion is
  // dropped, not postponed.
  spawn_timer -= spawn_interval;
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  const engine::Vector3 at = e.effect_anchor ? e.effect_anchor->position() : melee_kit::BodyOf(e).position();
  // The health comes from the maximum, not from what is left: a spawner with 2000 brings out
  // minions with 100.
  manager->SpawnEnemy(kMinionKind, at, false, true, kMinionHealthShare * e.max_health, true);
}

}  // namespace game
