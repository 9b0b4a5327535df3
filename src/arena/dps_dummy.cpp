/*
 * Derives damage per second from changes in an enemy's health, sampled once per frame. Start
 * records the baseline, and each Update adds the difference to a running sum and divides it by the
 * time since the measurement began.
 */
#include "src/arena/dps_dummy.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<DpsDummy> DpsDummy::fields{{"dummy", &DpsDummy::dummy},
                                                    {"register_enemy", &DpsDummy::register_enemy}};
ENGINE_COMPONENT(DpsDummy);

void DpsDummy::Start() {
  if (!dummy) return;
  last_health = dummy->health;
  dummy->root = transform();
}

void DpsDummy::Update() {
  Enemy* target = dummy.get();
  if (target == nullptr) return;
  const float dt = engine::Time::delta_time();
  if (!started) {
    started = true;
    EnemyManager* em = GameState::enemy_manager.get();
    if (register_enemy && em != nullptr) {
      em->live_enemies.push_back(dummy);
      target->root = target->transform();
      // Cancels the base speed of enemies without an agent: the dummy stands where it is.
      target->move_speed = -GameState::shared_scale;
    }
  }
  // Healing counts as well, and lowers the sum.
  if (target->health != last_health) {
    damage_sum += last_health - target->health;
    last_health = target->health;
    idle_time = 0;
    measuring = true;
  }
  if (measuring) active_time += dt;
  // Quiet time still counts: 300 damage reads 150 after 2 s and 60 after 5 s. Computed before the
  // early return, so dps falls to 0 on the frame after a reset.
  dps = damage_sum > 0 && active_time > 0 ? damage_sum / active_time : 0;
  if (!measuring) return;
  idle_time += dt;
  if (idle_time > kIdleReset) {
    idle_time = 0;
    damage_sum = 0;
    active_time = 0;
    measuring = false;
  }
}

}  // namespace game
