/*
 * Runs a melee attack as a state machine: chase, wind up, strike, recover. Tick leads from the
 * chase through the turn into the strike, but does nothing in state 2. There the animation events
 * take over: Strike switches the damage volumes on and StartRecovery sets state 3, after which
 * Tick counts the recovery down and resumes the chase. The agent is stopped when the wind-up
 * begins and resumed only when recovery ends.
 */
#include "src/enemy_kinds/wind_up_melee_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<WindUpMeleeBehaviour> WindUpMeleeBehaviour::fields{
    EnemyBehaviour::fields,
    {{"hit_object", &WindUpMeleeBehaviour::hit_object},
     {"hit_object_b", &WindUpMeleeBehaviour::hit_object_b},
     {"attack_box", &WindUpMeleeBehaviour::attack_box},
     {"attack_range", &WindUpMeleeBehaviour::attack_range},
     {"sight_range", &WindUpMeleeBehaviour::sight_range},
     {"recovery_time", &WindUpMeleeBehaviour::recovery_time},
     {"strike_audio", &WindUpMeleeBehaviour::strike_audio},
     {"voice", &WindUpMeleeBehaviour::voice},
     {"voice_clips", &WindUpMeleeBehaviour::voice_clips}}};
const engine::MessageTable<WindUpMeleeBehaviour> WindUpMeleeBehaviour::messages{
    {"Strike", &WindUpMeleeBehaviour::Strike},
    {"HideHitObject", &WindUpMeleeBehaviour::HideHitObject},
    {"StartRecovery", &WindUpMeleeBehaviour::StartRecovery},
    {"PlayVoice", &WindUpMeleeBehaviour::PlayVoice}};
ENGINE_COMPONENT(WindUpMeleeBehaviour);

void WindUpMeleeBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  melee_kit::SetUpChaseAgent(*enemy, 3, 1, 40);
  state = 0;
  recovery_timer = 0;
  if (hit_object) hit_object->SetActive(false);
  if (hit_object_b) hit_object_b->SetActive(false);
}

void WindUpMeleeBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  switch (state) {
    case 0: {
      melee_kit::ChaseDestination(e);
      // Out of range the tick ends before the cooldown is reduced, so only time spent in range
      // counts towards it.
      if (!melee_kit::InRange(e, attack_range)) return;
      attack_cooldown -= dt;
      if (attack_cooldown > 0 || !IsPlayerInsideBox(attack_box) || !melee_kit::SeesPlayer(e, sight_range)) return;
      state = 1;
      melee_kit::StopAgent(e, false);
      if (e.animator) e.animator->SetTrigger(melee_kit::kWindUpTrigger);
      turn_timer = kTurnSeconds;
      return;
    }
    case 1: {
      engine::Transform& body = melee_kit::BodyOf(e);
      Vector3 to_player = melee_kit::PlayerPosition() - body.position();
      to_player.y = 0;
      const Vector3 flat = to_player.normalized();
      // Measured before this tick's rotation, so the test below judges the heading the body had
      // when the tick began.
      const float facing = Vector3::Dot(body.forward(), flat);
      // With the player straight above or below, the flattened direction has no length and gives
      // no heading to look along, so the body keeps its rotation.
      if (flat.sqr_magnitude() > 0) {
        body.set_rotation(engine::Quaternion::RotateTowards(body.rotation(), engine::Quaternion::LookRotation(flat),
                                                            kTurnRate * dt));
      }
      turn_timer -= dt;
      // Facing the player exactly (cosine 1) waits for the timer, as a turn still under way does.
      if (turn_timer <= 0 || (facing > melee_kit::kFacingLimit && facing < 1.0f)) {
        state = 2;
        if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
      }
      return;
    }
    case 3:
      recovery_timer -= dt;
      if (recovery_timer > 0) return;
      state = 0;
      melee_kit::ResumeAgent(e);
      attack_cooldown = 0;
      if (e.animator) e.animator->SetTrigger(melee_kit::kRecoverTrigger);
      // HideHitObject switches off just the first volume, so the second can stay active until
      // recovery ends here.
      if (hit_object_b) hit_object_b->SetActive(false);
      return;
    // State 2 has no timer: it lasts until the StartRecovery event, and without that event the
    // enemy would stay in it until Init.
    default:
      return;
  }
}

void WindUpMeleeBehaviour::Strike() {
  if (hit_object) hit_object->SetActive(true);
  if (hit_object_b) hit_object_b->SetActive(true);
  if (strike_audio) {
    strike_audio->set_pitch(engine::Random::Range(0.9f, 1.1f));
    strike_audio->Play();
  }
}

void WindUpMeleeBehaviour::HideHitObject() {
  if (hit_object) hit_object->SetActive(false);
}

// The countdown runs in Tick: with 0.45 s and ticks of 0.02 s, the 23rd tick brings the timer
// below zero and resumes the chase.
void WindUpMeleeBehaviour::StartRecovery() {
  recovery_timer = recovery_time;
  state = 3;
}

void WindUpMeleeBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voice, voice_clips, -1); }

}  // namespace game
