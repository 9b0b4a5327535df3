/*
 * Drives an enemy through chase, strike and charge, one state step per Tick. The chase ends when
 * chaser_steps::ReachesPlayer returns true, and meleeOnly then picks between strike and charge.
 * Neither attack state ends in Tick: both last until EndAttack arrives through the message table.
 * How a charge moves is left to the OnChargeStart and OnChargeStep overrides.
 */
#include "src/enemy_kinds/charger_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/chaser_steps.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<ChargerBehaviour> ChargerBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"attackObject", &ChargerBehaviour::attackObject},
     {"attackBox", &ChargerBehaviour::attackBox},
     {"attackRange", &ChargerBehaviour::attackRange},
     {"castDistance", &ChargerBehaviour::castDistance},
     {"meleeOnly", &ChargerBehaviour::meleeOnly}}};
const engine::MessageTable<ChargerBehaviour> ChargerBehaviour::messages{
    {"ShowAttackObject", &ChargerBehaviour::ShowAttackObject},
    {"HideAttackObject", &ChargerBehaviour::HideAttackObject},
    {"EndAttack", &ChargerBehaviour::EndAttack},
    {"BeginCharge", &ChargerBehaviour::BeginCharge}};
ENGINE_COMPONENT(ChargerBehaviour);

void ChargerBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  StandardEnemyBehaviour::Init(enemy);
  chaser_steps::SetUp(*this, *enemy, attackObject);
  state = melee_kit::kChase;
}

void ChargerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  playerPosition = melee_kit::PlayerPosition();
  selfPosition = melee_kit::BodyOf(e).position();
  const float dt = engine::Time::delta_time();
  switch (state) {
    case melee_kit::kChase:
      // This call also steers and turns the enemy, so it must run once per chase tick, even when
      // no attack follows.
      if (!chaser_steps::ReachesPlayer(e, attackBox, attackRange, castDistance, dt)) return;
      melee_kit::StopAgent(e, true);
      if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
      if (meleeOnly) {
        state = melee_kit::kStrike;
      } else {
        state = melee_kit::kAttack;
        // The hook can read the positions refreshed above; the first OnChargeStep follows on the
        // next tick.
        OnChargeStart();
      }
      return;
    // The strike keeps turning the enemy to the player, while the charge gets no turn here.
    case melee_kit::kStrike:
      RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
      return;
    case melee_kit::kAttack:
      OnChargeStep(dt);
      return;
    default:
      return;
  }
}

void ChargerBehaviour::ShowAttackObject() {
  if (attackObject) attackObject->SetActive(true);
}

void ChargerBehaviour::HideAttackObject() {
  if (attackObject) attackObject->SetActive(false);
}

void ChargerBehaviour::EndAttack() {
  state = melee_kit::kChase;
  if (owner) melee_kit::ResumeAgent(*owner);
}

// Enters the charge without the range, box or sight tests of the chase.
void ChargerBehaviour::BeginCharge() {
  OnChargeStart();
  state = melee_kit::kAttack;
}

}  // namespace game
