/*
 * Chases the player, then holds a timed attack before ending it. Tick moves state from 0 to 1 when
 * ChasePlayer reports that an attack can start, and from 1 to 2 when the timer runs out; the
 * EndAttack event closes the loop back to 0. StartFollow and StopFollow switch both the flag Tick
 * reads and the nav agent, so the two change together.
 */
#include "src/enemy_kinds/channelled_attack_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<ChannelledAttackBehaviour> ChannelledAttackBehaviour::fields{
    EnemyBehaviour::fields,
    {{"hit_object", &ChannelledAttackBehaviour::hit_object},
     {"attack_box", &ChannelledAttackBehaviour::attack_box},
     {"attack_range", &ChannelledAttackBehaviour::attack_range},
     {"sight_range", &ChannelledAttackBehaviour::sight_range},
     {"chase", &ChannelledAttackBehaviour::chase}}};
const engine::MessageTable<ChannelledAttackBehaviour> ChannelledAttackBehaviour::messages{
    {"ShowHitObject", &ChannelledAttackBehaviour::ShowHitObject},
    {"HideHitObject", &ChannelledAttackBehaviour::HideHitObject},
    {"StartFollow", &ChannelledAttackBehaviour::StartFollow},
    {"StopFollow", &ChannelledAttackBehaviour::StopFollow},
    {"EndAttack", &ChannelledAttackBehaviour::EndAttack}};
ENGINE_COMPONENT(ChannelledAttackBehaviour);

void ChannelledAttackBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  melee_kit::SetUpChaseAgent(*enemy, 4, 2, 15);
  state = 0;
  if (hit_object) hit_object->SetActive(false);
  follow_player = false;
}

void ChannelledAttackBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (state == 0) {
    if (!ChasePlayer(enemy, attack_box, attack_range, sight_range, dt, chase, 0.2f)) return;
    if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
    melee_kit::StopAgent(e, true);
    state = 1;
    melee_kit::PlayNamed(kChannelSound);
    // Integer ranges leave out the upper bound, so this draws 0 to 11 and the extra voice plays in
    // about one attack in twelve.
    if (engine::Random::Range(0, 12) == 10) melee_kit::PlayNamed(kRareVoiceSound);
    melee_kit::SpawnEffect(kChannelEffect, e.transform()->position(), e.transform());
    channel_timer = kChannelSeconds;
    return;
  }
  if (state != 1) return;
  // The destination is refreshed every tick because the player keeps moving; the agent can walk
  // there because StartFollow has resumed it.
  if (follow_player) melee_kit::ChaseDestination(e);
  channel_timer -= dt;
  // The channel ends on time even when the animation would run longer.
  if (channel_timer > 0) return;
  if (e.animator) e.animator->SetTrigger(melee_kit::kChannelEndTrigger);
  // State 2 keeps the end trigger from firing again on the next tick, when the timer would still
  // be used up.
  state = 2;
}

void ChannelledAttackBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  melee_kit::StopNamed(kChannelSound);
  melee_kit::StopNamed(kRareVoiceSound);
  HideEnemyGauge(enemy);
}

void ChannelledAttackBehaviour::ShowHitObject() {
  if (hit_object) hit_object->SetActive(true);
}

void ChannelledAttackBehaviour::HideHitObject() {
  if (hit_object) hit_object->SetActive(false);
}

void ChannelledAttackBehaviour::StartFollow() {
  follow_player = true;
  // Tick stopped the agent when the attack began, so the flag alone would not make it walk.
  if (owner) melee_kit::ResumeAgent(*owner);
}

void ChannelledAttackBehaviour::StopFollow() {
  follow_player = false;
  if (owner) melee_kit::StopAgent(*owner, false);
}

void ChannelledAttackBehaviour::EndAttack() {
  state = 0;
  if (owner) melee_kit::ResumeAgent(*owner);
}

}  // namespace game
