/*
 * Chases until the attack check passes, then hands control to the animation. Tick stops the agent
 * and sets attacking, which blocks further ticks; the events StrikeHit, HideAttackObject and
 * EndAttack do the rest, and EndAttack gives control back to Tick.
 */
#include "src/enemy_kinds/striker_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<StrikerBehaviour> StrikerBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attackObject", &StrikerBehaviour::attackObject},
     {"effectPoint", &StrikerBehaviour::effectPoint},
     {"attackBox", &StrikerBehaviour::attackBox},
     {"attackRange", &StrikerBehaviour::attackRange},
     {"castDistance", &StrikerBehaviour::castDistance},
     {"chaseState", &StrikerBehaviour::chaseState}}};
const engine::MessageTable<StrikerBehaviour> StrikerBehaviour::messages{
    {"StrikeHit", &StrikerBehaviour::StrikeHit},
    {"HideAttackObject", &StrikerBehaviour::HideAttackObject},
    {"EndAttack", &StrikerBehaviour::EndAttack}};
ENGINE_COMPONENT(StrikerBehaviour);

void StrikerBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  melee_kit::SetUpChaseAgent(*enemy, 4, 2, 15);
  // A new life must not inherit an attack cut short, or Tick would stay blocked.
  attacking = false;
  if (attackObject) attackObject->SetActive(false);
}

void StrikerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  // While attacking, neither chase nor turning runs, so the enemy keeps its facing from the
  // attack's start.
  if (!enemy || attacking) return;
  if (!ChasePlayer(enemy, attackBox, attackRange, castDistance, engine::Time::delta_time(), chaseState, 0.2f)) return;
  Enemy& e = *enemy;
  melee_kit::PlayNamed(kAttackSound);
  if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
  melee_kit::StopAgent(e, true);
  attacking = true;
}

// The attack object stays active until HideAttackObject; no timer here ends it.
void StrikerBehaviour::StrikeHit() {
  melee_kit::PlayNamed(kStrikeSound);
  if (attackObject) attackObject->SetActive(true);
  if (effectPoint) melee_kit::SpawnEffect(kStrikeEffect, effectPoint->position());
}

void StrikerBehaviour::HideAttackObject() {
  if (attackObject) attackObject->SetActive(false);
}

// Clears the flag even without an owner. It does not hide the attack object, so that depends on
// HideAttackObject.
void StrikerBehaviour::EndAttack() {
  attacking = false;
  if (owner) melee_kit::ResumeAgent(*owner);
}

}  // namespace game
