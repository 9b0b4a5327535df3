#include "src/enemy_kinds/contact_chaser_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/contact_strike.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<ContactChaserBehaviour> ContactChaserBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"knockback", &ContactChaserBehaviour::knockback},
     {"contactStrike", &ContactChaserBehaviour::contactStrike},
     {"pauseDuration", &ContactChaserBehaviour::pauseDuration}}};
ENGINE_COMPONENT(ContactChaserBehaviour);

void ContactChaserBehaviour::Init(engine::Ref<Enemy> enemy) {
  // The test mode's player is never thrown about.
  if (Player::special_mode != 0) knockback = 0;
  StandardEnemyBehaviour::Init(enemy);
  if (enemy) {
    if (engine::NavMeshAgent* agent = enemy->agent.get()) {
      agent->set_acceleration(40);
      agent->set_stopping_distance(1.0f);
    }
  }
  if (contactStrike) contactStrike->knockback = knockback;
  started = false;
  paused = false;
  pauseTimer = 0;
}

void ContactChaserBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  if (!started) {
    started = true;
    melee_kit::ChaseDestination(e);
  }
  if (!paused) {
    // A strike that has just touched the player has disarmed itself: the chaser stands back.
    if (contactStrike && !contactStrike->armed) {
      paused = true;
      melee_kit::PlayNamed(kPauseSound);
      if (e.animator) e.animator->SetInteger(kPauseParameter, 1);
    }
    if (!paused) melee_kit::ChaseDestination(e);
    return;
  }
  pauseTimer += engine::Time::delta_time();
  if (pauseTimer > pauseDuration) {
    pauseTimer = 0;
    paused = false;
    // The pause pose ends with the pause; the parameter would hold the enemy in it otherwise.
    if (e.animator) e.animator->SetInteger(kPauseParameter, 0);
    e.PlayRandomIdleVariant();
  }
}

}  // namespace game
