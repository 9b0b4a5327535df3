/*
 * Moves an enemy through chasing, attacking and recovering, with state linking Tick to the
 * animation event. Tick starts the attack when box, range and sight all agree; DropProjectile,
 * called by name through the message table, releases the projectile and starts the recovery that
 * Tick counts down. Tick itself has no way out of kAttacking, so the attack animation has to raise
 * the event for the cycle to go on.
 */
#include "src/enemy_kinds/projectile_dropper_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<ProjectileDropperBehaviour> ProjectileDropperBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attack_box", &ProjectileDropperBehaviour::attack_box},
     {"drop_point", &ProjectileDropperBehaviour::drop_point},
     {"attack_range", &ProjectileDropperBehaviour::attack_range},
     {"sight_range", &ProjectileDropperBehaviour::sight_range},
     {"recovery_time", &ProjectileDropperBehaviour::recovery_time},
     {"voice", &ProjectileDropperBehaviour::voice},
     {"voice_clips", &ProjectileDropperBehaviour::voice_clips}}};
const engine::MessageTable<ProjectileDropperBehaviour> ProjectileDropperBehaviour::messages{
    {"DropProjectile", &ProjectileDropperBehaviour::DropProjectile}};
ENGINE_COMPONENT(ProjectileDropperBehaviour);

void ProjectileDropperBehaviour::Init(engine::Ref<Enemy> enemy) {
  // Reset ahead of the null check, so a reused enemy does not start its new life in the middle of
  // an attack.
  timer = 0;
  state = kChasing;
  if (!enemy) return;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_avoidance_priority(1);
    agent->set_auto_braking(true);
  }
}

void ProjectileDropperBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (state == kChasing) {
    // The agent walks to the player's feet: the navmesh lies there.
    melee_kit::ChaseDestination(e);
    // The sight test comes last and runs only when box and range already hold.
    if (!IsPlayerInsideBox(attack_box) || !melee_kit::InRange(e, attack_range) || !melee_kit::SeesPlayer(e, sight_range)) {
      return;
    }
    // Leaving kChasing in the same tick means the trigger is set once per attack.
    state = kAttacking;
    if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
    melee_kit::StopAgent(e, true);
    return;
  }
  // Reached while attacking and while recovering, so the enemy keeps turning to the player in
  // both.
  RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
  if (state != kRecovering) return;
  timer -= dt;
  if (timer <= 0) {
    state = kChasing;
    melee_kit::ResumeAgent(e);
  }
}

void ProjectileDropperBehaviour::DropProjectile() {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager != nullptr && drop_point) {
    if (engine::Ref<EnemyProjectile> drop = manager->GetPooledProjectile(kDropPool)) {
      engine::Transform& t = *drop->transform();
      t.set_position(drop_point->position());
      // The projectile faces straight down; the up vector is the z axis because the world's up
      // would be parallel to that direction and leave the roll undefined.
      t.set_rotation(engine::Quaternion::LookRotation(engine::Vector3{0, -1, 0}, engine::Vector3{0, 0, 1}));
      drop->SetOwner(owner);
      // Its base damage stays the projectile's own.
      drop->OnEnable();
      // Set after OnEnable, so nothing done there can overwrite it.
      drop->breaks_on_environment = true;
    }
  }
  // Outside the checks above on purpose of the cycle: with no manager, drop point or pooled
  // projectile the enemy still recovers instead of staying in kAttacking.
  state = kRecovering;
  timer = recovery_time;
  melee_kit::PlayRandomPitch(voice, voice_clips, -1);
}

}  // namespace game
