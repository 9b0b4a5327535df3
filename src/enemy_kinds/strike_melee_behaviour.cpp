/*
 * Runs a melee attack as a small state machine shared between Tick and two animation events. Tick
 * takes it from chasing to striking once the attack check passes, StartRecovery moves it on to
 * recovery, and Tick returns it to chasing when the recovery timer ends. Strike leaves the state
 * alone and only shows the damage volume, whose timer runs separately.
 */
#include "src/enemy_kinds/strike_melee_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<StrikeMeleeBehaviour> StrikeMeleeBehaviour::fields{
    EnemyBehaviour::fields,
    {{"hit_object", &StrikeMeleeBehaviour::hit_object},
     {"strike_point", &StrikeMeleeBehaviour::strike_point},
     {"attack_box", &StrikeMeleeBehaviour::attack_box},
     {"attack_range", &StrikeMeleeBehaviour::attack_range},
     {"sight_range", &StrikeMeleeBehaviour::sight_range},
     {"recovery_time", &StrikeMeleeBehaviour::recovery_time},
     {"chase", &StrikeMeleeBehaviour::chase},
     {"voice", &StrikeMeleeBehaviour::voice},
     {"voice_clips", &StrikeMeleeBehaviour::voice_clips}}};
const engine::MessageTable<StrikeMeleeBehaviour> StrikeMeleeBehaviour::messages{
    {"Strike", &StrikeMeleeBehaviour::Strike}, {"StartRecovery", &StrikeMeleeBehaviour::StartRecovery}};
ENGINE_COMPONENT(StrikeMeleeBehaviour);

void StrikeMeleeBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_stopping_distance(5);
    agent->set_avoidance_priority(3);
    agent->set_auto_braking(true);
    agent->set_radius(1.0f);
  }
  // The volume must start hidden, since only Strike is meant to show it.
  if (hit_object) hit_object->SetActive(false);
  state = 0;
}

void StrikeMeleeBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  // Counted outside the switch, so the volume is hidden on time in any state. If recovery starts
  // 0.2 s after Strike and lasts 0.45 s, the chase resumes at 0.65 s while the volume stays until
  // 1 s.
  if (hit_object_timer > 0) {
    hit_object_timer -= dt;
    if (hit_object_timer <= 0 && hit_object) hit_object->SetActive(false);
  }
  switch (state) {
    case 0:
      if (!ChasePlayer(enemy, attack_box, attack_range, sight_range, dt, chase, 0.2f)) return;
      // The agent halts here and stays halted through states 2 and 3; state 3 resumes it.
      melee_kit::StopAgent(e, true);
      if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
      state = 2;
      melee_kit::PlayRandomPitch(voice, voice_clips, 0);
      return;
    case 2:
      // The enemy keeps facing the player until the animation's events.
      RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
      return;
    case 3:
      recovery_timer -= dt;
      if (recovery_timer > 0) return;
      melee_kit::ResumeAgent(e);
      state = 0;
      if (e.animator) e.animator->SetTrigger(melee_kit::kRecoverTrigger);
      return;
    default:
      return;
  }
}

// A second Strike within the second restarts the timer and so prolongs the volume.
void StrikeMeleeBehaviour::Strike() {
  if (hit_object) hit_object->SetActive(true);
  hit_object_timer = kHitObjectSeconds;
  if (strike_point) {
    // Only the first effect is turned to the strike's direction, and only if it was spawned.
    if (engine::Ref<engine::GameObject> a = melee_kit::SpawnEffect(kStrikeEffectA, strike_point->position())) {
      a->transform()->set_forward(strike_point->forward());
    }
    melee_kit::SpawnEffect(kStrikeEffectB, strike_point->position());
  }
  melee_kit::PlayRandomPitch(voice, voice_clips, 1);
}

// The sole way out of state 2: without this event the enemy would go on turning in place. The
// timer is set before Tick first reads it in state 3.
void StrikeMeleeBehaviour::StartRecovery() {
  recovery_timer = recovery_time;
  if (owner && owner->animator) owner->animator->SetFloat(Enemy::kMoveSpeedId, 0.0f);
  state = 3;
}

}  // namespace game
