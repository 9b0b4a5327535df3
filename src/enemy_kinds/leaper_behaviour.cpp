/*
 * Runs a three-state cycle, chase, wind-up, leap, then chase again, advanced by Tick. ChasePlayer
 * returning true starts the wind-up and stops the agent; Tick has no exit from the wind-up, which
 * ends when the StartLeap message arrives. The leap moves the body through Strafe along a
 * direction fixed at take-off, until Land hands it back to the agent.
 */
#include "src/enemy_kinds/leaper_behaviour.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<LeaperBehaviour> LeaperBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attack_box", &LeaperBehaviour::attack_box},
     {"attack_range", &LeaperBehaviour::attack_range},
     {"sight_range", &LeaperBehaviour::sight_range},
     {"leap_audio", &LeaperBehaviour::leap_audio},
     {"voice", &LeaperBehaviour::voice},
     {"voice_clips", &LeaperBehaviour::voice_clips},
     {"chase", &LeaperBehaviour::chase}}};
const engine::MessageTable<LeaperBehaviour> LeaperBehaviour::messages{{"StartLeap", &LeaperBehaviour::StartLeap}};
ENGINE_COMPONENT(LeaperBehaviour);

void LeaperBehaviour::Init(engine::Ref<Enemy> enemy) {
  area_mask = melee_kit::AreaMask(kLeapArea);
  chase = {};
  // Each life keeps its own count: the pool's next life is not one that was often blocked.
  blocked_time = 0;
  start_frames = kReleaseFrames;
  if (!enemy) return;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_avoidance_priority(1);
    agent->set_radius(1.5f);
  }
}

void LeaperBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  // A pooled leaper may come back mid-leap with its agent stopped: its second tick starts it over.
  if (start_frames > 0 && --start_frames == 0) {
    state = kChasing;
    melee_kit::ResumeAgent(e);
  }
  if (state == kChasing) {
    if (!ChasePlayer(enemy, attack_box, attack_range, sight_range, dt, chase, 0.2f)) return;
    state = kWindingUp;
    melee_kit::StopAgent(e, true);
    if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
    if (voice) voice->Stop();
    return;
  }
  if (state == kWindingUp) {
    RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
    return;
  }
  if (state != kLeaping) return;
  bool blocked = false;
  Strafe(enemy, leap_direction, dt, area_mask, blocked, blocked_time, leap_speed);
  // The dot product turns non-negative once the body has passed the plane through the target, so
  // braking starts only beyond it. With a frame time of 0.02 a frame takes off 7.5 * 0.0004 =
  // 0.003 of the 25.
  if (engine::Vector3::Dot(melee_kit::BodyOf(e).position() - leap_target, leap_direction) >= 0) {
    leap_speed = std::max(0.0f, leap_speed - kOvershootBrake * dt * dt);
  }
  // The exact comparison with zero works because the braking clamps the speed at 0.0f.
  if (blocked || leap_speed == 0.0f) Land(e);
}

// Target and direction are taken once, so a player who moves after take-off is not followed.
// Without an owner the previous direction stays.
void LeaperBehaviour::StartLeap() {
  leap_target = melee_kit::PlayerPosition();
  if (owner) leap_direction = (leap_target - melee_kit::BodyOf(*owner).position()).normalized();
  leap_speed = kLeapSpeed;
  state = kLeaping;
  melee_kit::PlayRandomPitch(voice, voice_clips, 1, 1.0f, 1.0f);
  if (leap_audio) leap_audio->Play();
}

// Undoes the stop made at the wind-up; without it the agent would stay stopped while the state
// says chasing.
void LeaperBehaviour::Land(Enemy& enemy) {
  state = kChasing;
  melee_kit::ResumeAgent(enemy);
  melee_kit::PlayRandomPitch(voice, voice_clips, 0, 1.0f, 1.0f);
}

}  // namespace game
