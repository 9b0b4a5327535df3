/*
 * Drives a two-state fighter: Tick walks it to the player in kChase, then stops the agent and
 * starts the attack animation. In kStrike Tick does nothing; animation events show and hide the
 * attack object, and EndAttack resumes both the chase and the agent. Death picks an animation and
 * switches the colliders off.
 */
#include "src/enemy_kinds/brawler_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/chaser_steps.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<BrawlerBehaviour> BrawlerBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attackObject", &BrawlerBehaviour::attackObject},
     {"attackBox", &BrawlerBehaviour::attackBox},
     {"attackRange", &BrawlerBehaviour::attackRange},
     {"castDistance", &BrawlerBehaviour::castDistance}}};
const engine::MessageTable<BrawlerBehaviour> BrawlerBehaviour::messages{
    {"ShowAttackObject", &BrawlerBehaviour::ShowAttackObject},
    {"HideAttackObject", &BrawlerBehaviour::HideAttackObject},
    {"EndAttack", &BrawlerBehaviour::EndAttack}};
ENGINE_COMPONENT(BrawlerBehaviour);

void BrawlerBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  chaser_steps::SetUp(*this, *enemy, attackObject);
  state = melee_kit::kChase;
}

void BrawlerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy || state != melee_kit::kChase) return;
  if (!chaser_steps::ReachesPlayer(*enemy, attackBox, attackRange, castDistance, engine::Time::delta_time())) return;
  melee_kit::StopAgent(*enemy, false);
  if (enemy->animator) enemy->animator->SetTrigger(melee_kit::kAttackTrigger);
  // Leaving kChase makes the trigger fire once per attack; the next one needs EndAttack first.
  state = melee_kit::kStrike;
}

void BrawlerBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  HideEnemyGauge(enemy);
  if (!enemy) return;
  if (enemy->animator) {
    // Set before the trigger so the variant is in place when the death transition is taken. The
    // integer upper bound is excluded, giving 0, 1 or 2.
    enemy->animator->SetInteger(melee_kit::kDeathVariant, engine::Random::Range(0, 3));
    enemy->animator->SetTrigger(melee_kit::kDeathTrigger);
  }
  for (const engine::Ref<engine::Collider>& c : colliders) {
    if (c) c->set_enabled(false);
  }
  melee_kit::StopAgent(*enemy, false);
}

void BrawlerBehaviour::ShowAttackObject() {
  if (attackObject) attackObject->SetActive(true);
}

void BrawlerBehaviour::HideAttackObject() {
  if (attackObject) attackObject->SetActive(false);
}

void BrawlerBehaviour::EndAttack() {
  state = melee_kit::kChase;
  if (owner) melee_kit::ResumeAgent(*owner);
}

}  // namespace game
