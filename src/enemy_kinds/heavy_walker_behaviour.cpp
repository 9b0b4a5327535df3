/*
 * Runs a three-state melee loop split between Tick and animation events. Tick chases, starts the
 * attack and later counts the recovery down; the events in between switch attackObject on and off
 * and lead from Attack to Recover. Nothing in Tick leaves Attack, so the attack animation must
 * fire EndStrike or BeginRecover, or the enemy stays stopped. The player's run effect is handled
 * apart, by switching parts off.
 */
#include "src/enemy_kinds/heavy_walker_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<HeavyWalkerBehaviour> HeavyWalkerBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attackObject", &HeavyWalkerBehaviour::attackObject},
     {"attackBox", &HeavyWalkerBehaviour::attackBox},
     {"attackRange", &HeavyWalkerBehaviour::attackRange},
     {"castDistance", &HeavyWalkerBehaviour::castDistance},
     {"recoverTime", &HeavyWalkerBehaviour::recoverTime},
     {"partA", &HeavyWalkerBehaviour::partA},
     {"partB", &HeavyWalkerBehaviour::partB},
     {"stepAudio", &HeavyWalkerBehaviour::stepAudio},
     {"attackAudio", &HeavyWalkerBehaviour::attackAudio},
     {"attackClips", &HeavyWalkerBehaviour::attackClips}}};
const engine::MessageTable<HeavyWalkerBehaviour> HeavyWalkerBehaviour::messages{
    {"PlayStep", &HeavyWalkerBehaviour::PlayStep},
    {"StrikeHit", &HeavyWalkerBehaviour::StrikeHit},
    {"EndStrike", &HeavyWalkerBehaviour::EndStrike},
    {"BeginRecover", &HeavyWalkerBehaviour::BeginRecover}};
ENGINE_COMPONENT(HeavyWalkerBehaviour);

void HeavyWalkerBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  enemy->move_speed = kMoveSpeed;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_acceleration(1.0f);
    agent->set_speed(kMoveSpeed);
    agent->set_angular_speed(120);
    agent->set_stopping_distance(3);
    agent->set_avoidance_priority(1);
    agent->set_auto_braking(true);
    agent->set_radius(1.0f);
  }
  state = melee_kit::kChase;
  // A strike cut short before EndStrike could otherwise leave it on for the next life.
  if (attackObject) attackObject->SetActive(false);
  // Spawned under a run effect already in force: the parts go at once.
  OnPlayerEffect(enemy);
}

void HeavyWalkerBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  if (state == melee_kit::kChase) {
    melee_kit::ChaseDestination(e);
    if (melee_kit::InRange(e, attackRange)) {
      const float f = melee_kit::Facing(e);
      // All the tests must hold in the same frame; until then the chase simply goes on. The sight
      // test comes last and is skipped when an earlier one fails.
      if (f > melee_kit::kFacingLimit && IsPlayerInsideBox(attackBox) && melee_kit::SeesPlayer(e, castDistance)) {
        state = melee_kit::kAttack;
        melee_kit::StopAgent(e, true);
        if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
        melee_kit::PlayRandomPitch(attackAudio, attackClips, 0);
      }
    }
    melee_kit::FollowSpeed(e, 0.2f);
    return;
  }
  if (state != melee_kit::kRecover) return;
  // Both ways into Recover set the timer first, so it needs no reset in Init. The default 0.45 s
  // lasts about 27 frames at 60 frames per second.
  stateTimer -= engine::Time::delta_time();
  if (stateTimer > 0) return;
  state = melee_kit::kChase;
  melee_kit::ResumeAgent(e);
}

void HeavyWalkerBehaviour::OnPlayerEffect(engine::Ref<Enemy> /*enemy*/) {
  const PlayerController* p = PlayerController::Current();
  if (p == nullptr || !p->run_effect_flag) return;
  if (partA && partA->active_self()) partA->SetActive(false);
  if (partB && partB->active_self()) partB->SetActive(false);
  // Indices 2 and 3 are fixed, so the order of the colliders list matters. The size test covers
  // shorter lists: with three entries only index 2 is switched off. The collider's whole game
  // object goes, not just the collider.
  for (std::size_t i = 2; i <= 3 && i < colliders.size(); ++i) {
    if (colliders[i] && colliders[i]->game_object()->active_self()) colliders[i]->game_object()->SetActive(false);
  }
}

void HeavyWalkerBehaviour::PlayStep() {
  if (!stepAudio) return;
  stepAudio->set_pitch(engine::Random::Range(0.7f, 1.0f));
  stepAudio->Play();
}

void HeavyWalkerBehaviour::StrikeHit() {
  if (attackObject) attackObject->SetActive(true);
  melee_kit::PlayRandomPitch(attackAudio, attackClips, 1);
}

void HeavyWalkerBehaviour::EndStrike() {
  if (attackObject) attackObject->SetActive(false);
  stateTimer = recoverTime;
  state = melee_kit::kRecover;
}

// Unlike EndStrike, this leaves attackObject as it is. Fired after EndStrike, it starts the full
// recovery again.
void HeavyWalkerBehaviour::BeginRecover() {
  stateTimer = recoverTime;
  state = melee_kit::kRecover;
}

}  // namespace game
