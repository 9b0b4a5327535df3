/*
 * Runs a chase-and-attack state machine with a pod timer beside it. Tick counts the timers and
 * dispatches on state: Chase walks to the player and opens either the melee or the beam charge,
 * and Beam deals damage and draws until beam_time runs out. The other steps come from animation
 * events: StartBeam turns a charge into a beam, and EndAttack returns a finished melee or beam to
 * the chase. Both attacks stop the nav agent, and EndAttack sets it moving again.
 */
#include "src/enemy_kinds/beam_brute_behaviour.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/falling_pod.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<BeamBruteBehaviour> BeamBruteBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"hit_object", &BeamBruteBehaviour::hit_object},
     {"beam_object", &BeamBruteBehaviour::beam_object},
     {"attack_box", &BeamBruteBehaviour::attack_box},
     {"beam_box", &BeamBruteBehaviour::beam_box},
     {"emitter", &BeamBruteBehaviour::emitter},
     {"beam_effect", &BeamBruteBehaviour::beam_effect},
     {"beam_effect_b", &BeamBruteBehaviour::beam_effect_b},
     {"attack_range", &BeamBruteBehaviour::attack_range},
     {"sight_range", &BeamBruteBehaviour::sight_range},
     {"chase", &BeamBruteBehaviour::chase},
     {"beam_material", &BeamBruteBehaviour::beam_material},
     {"beam_audio", &BeamBruteBehaviour::beam_audio},
     {"beam_audio_b", &BeamBruteBehaviour::beam_audio_b},
     {"audio_b", &BeamBruteBehaviour::audio_b},
     {"strike_audio", &BeamBruteBehaviour::strike_audio},
     {"voice", &BeamBruteBehaviour::voice},
     {"voice_clips", &BeamBruteBehaviour::voice_clips}}};
const engine::MessageTable<BeamBruteBehaviour> BeamBruteBehaviour::messages{
    {"Strike", &BeamBruteBehaviour::Strike},
    {"HideHitObject", &BeamBruteBehaviour::HideHitObject},
    {"EndAttack", &BeamBruteBehaviour::EndAttack},
    {"StopAiming", &BeamBruteBehaviour::StopAiming},
    {"StartBeam", &BeamBruteBehaviour::StartBeam},
    {"StopBeamEffects", &BeamBruteBehaviour::StopBeamEffects},
    {"PlayAudioB", &BeamBruteBehaviour::PlayAudioB},
    {"PlayVoice", &BeamBruteBehaviour::PlayVoice}};
ENGINE_COMPONENT(BeamBruteBehaviour);

namespace {

void Play(const engine::Ref<engine::AudioSource>& source) {
  if (source) source->Play();
}

}  // namespace

void BeamBruteBehaviour::Init(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  if (enemy) {
    if (engine::NavMeshAgent* agent = enemy->agent.get()) {
      agent->set_acceleration(40);
      agent->set_angular_speed(480);
      agent->set_stopping_distance(4);
      agent->set_auto_braking(true);
      agent->set_avoidance_priority(1);
    }
  }
  if (!beam_material && beam_object) beam_material = beam_object->material();
  pod_timer = kPodInterval;
  if (hit_object) hit_object->SetActive(false);
  // Counted down in Tick: the first tick brings it to 1 and the second to 0, which resets the
  // state. It then stays at 0, so the reset runs once per Init.
  start_frames = kReleaseFrames;
  melee_cooldown = 0;
}

void BeamBruteBehaviour::OnDeath(engine::Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  if (beam_effect) {
    beam_effect->Stop(true);
    beam_effect->Clear(true);
  }
  if (beam_audio) beam_audio->Stop();
  if (beam_object) beam_object->game_object()->SetActive(false);
}

void BeamBruteBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  // A pooled brute may come back mid-attack with its agent stopped: its second tick starts it over.
  if (start_frames > 0 && --start_frames == 0) {
    state = kChasing;
    melee_kit::ResumeAgent(e);
    if (hit_object) hit_object->SetActive(false);
  }
  pod_timer -= dt;
  // Runs before the state switch, so pods keep falling during melee, charge and beam alike.
  if (pod_timer <= 0) DropPod();
  switch (state) {
    case kChasing: Chase(enemy, dt); break;
    case kCharging:
      // Turning ends once StopAiming clears the flag. From then on the brute holds its heading,
      // since Beam does not turn it either.
      if (aim_during_charge) RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
      break;
    case kBeaming: Beam(e, dt); break;
    default: break;  // the melee and the end wait for their animation events
  }
}

void BeamBruteBehaviour::DropPod() {
  LevelPoints* points = GameState::level_points.get();
  // With every spot taken the timer stays expired: the next pod falls as soon as one is free.
  if (points == nullptr || points->drop_spots.count < 1) return;
  // The upper bound is excluded: with 3 spots the index is 0, 1 or 2. The position is copied out
  // before the removal below, which moves the last spot into slot i.
  const int i = engine::Random::Range(0, points->drop_spots.count);
  const Vector3 spot = points->drop_spots[i];
  if (engine::Ref<engine::GameObject> effect = melee_kit::SpawnEffect(kPodEffect, spot)) {
    engine::Ref<engine::Transform> first = effect->transform()->child_count() > 0 ? effect->transform()->GetChild(0)
                                                                                   : engine::Ref<engine::Transform>{};
    if (engine::Ref<FallingPod> pod = first ? first->GetComponent<FallingPod>() : engine::Ref<FallingPod>{}) {
      pod->Launch(spot);
      pod->fall_time = kPodFallTime;
      points->drop_spots.RemoveAtSwapBack(i);
    }
  }
  // A pod the spawner's throttle skipped costs no spot.
  pod_timer = kPodInterval;
}

void BeamBruteBehaviour::Chase(engine::Ref<Enemy> enemy, float dt) {
  Enemy& e = *enemy;
  if (beam_cooldown > 0) beam_cooldown -= dt;
  if (melee_cooldown > 0) melee_cooldown -= dt;
  // ChasePlayer stands first in the condition because it also does the chasing: behind the
  // cooldown test, the brute would stall for as long as the melee was cooling down.
  if (ChasePlayer(enemy, attack_box, attack_range, sight_range, dt, chase, 0.2f) && melee_cooldown <= 0) {
    state = kMelee;
    melee_kit::StopAgent(e, true);
    if (e.animator) e.animator->SetTrigger(melee_kit::kAttackTrigger);
    melee_cooldown = kMeleeCooldown;
    // The melee goes first: when both attacks are possible in one frame, the beam test is not
    // reached.
    return;
  }
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr || player->movement_mode != 0 || beam_cooldown > 0 || beam_time > 0) return;
  const float anchor_y = e.effect_anchor ? e.effect_anchor->position().y : melee_kit::BodyOf(e).position().y;
  // Zero means the player is exactly kFootDrop below the anchor. With a drop of 1.75 and the
  // anchor at height 3, a player at 2 gives 0.75 and passes, while one at 3.5 gives 2.25 and
  // fails. The test below uses negated comparisons, so a NaN in the height or the facing also
  // refuses the beam.
  const float level = std::fabs(anchor_y - melee_kit::PlayerPosition().y - melee_kit::kFootDrop);
  // No upper bound on the facing: a brute turned straight at the player reads exactly 1.
  if (!(level < kLevelBand) || !(chase[0] > melee_kit::kFacingLimit) || !IsPlayerInsideBox(beam_box)) {
    return;
  }
  state = kCharging;
  if (e.animator) e.animator->SetTrigger(kBeamChargeTrigger);
  melee_kit::StopAgent(e, true);
  // Loaded when the charge begins but spent only in Beam, so a long wind-up does not shorten the
  // beam.
  beam_time = kBeamDuration;
  aim_during_charge = true;
  beam_cooldown = kBeamCooldown;
}

// Damage is scaled by dt, so it does not depend on the frame rate: at 60 frames a second a touched
// player takes 0.5 a frame, or 120 over the full 4 seconds, before the kind's scaling.
void BeamBruteBehaviour::Beam(Enemy& enemy, float dt) {
  if (emitter) {
    const Vector3 from = emitter->position();
    const Vector3 ahead = emitter->forward();
    engine::RaycastHit hit;
    const bool touched =
        engine::Physics::SphereCast(from, kBeamRadius, ahead, hit, kBeamLength, EnemyManager::player_mask()) &&
        hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag);
    if (beam_object) {
      DrawBeam(from, from + ahead * kBeamLength, engine::Color{1, 0, 0, 1}, kBeamWidth, *beam_object->transform(),
               beam_material.get());
    }
    // The beam names its brute, as every enemy's hit on the player does.
    if (touched) melee_kit::HurtPlayer(enemy.GetAttackDamage(dt * kBeamDps), engine::Ref<Enemy>(&enemy));
  }
  beam_time -= dt;
  if (beam_time <= 0) {
    if (enemy.animator) enemy.animator->SetTrigger(kBeamEndTrigger);
    state = kEnding;
  }
}

void BeamBruteBehaviour::DrawBeam(Vector3 start, Vector3 end, engine::Color colour, float width,
                                  engine::Transform& beam, engine::Material* material) {
  const Vector3 along = start - end;
  beam.set_position(start);
  // With start and end together there is no direction to look along, so the old rotation stays and
  // the length shrinks to almost nothing.
  if (along.sqr_magnitude() > 1e-10f) {
    // LookRotation puts the z axis on the beam; the quarter turn about x lays the y axis along it
    // instead, which is the axis the scale below stretches.
    beam.set_rotation(engine::Quaternion::LookRotation(along) * engine::Quaternion::Euler(90, 0, 0));
  }
  // The y scale is half the length: a beam 100 long gets 50, with 24 on x and z.
  beam.set_local_scale({width, along.magnitude() / 2, width});
  if (material != nullptr) material->SetColor(kBeamColour, colour);
}

void BeamBruteBehaviour::Strike() {
  if (hit_object) hit_object->SetActive(true);
  if (owner) {
    if (engine::Ref<engine::GameObject> impact = melee_kit::SpawnEffect(kImpactEffect, melee_kit::BodyOf(*owner).position())) {
      impact->transform()->set_local_scale({2, 2, 2});
    }
  }
  Play(strike_audio);
}

void BeamBruteBehaviour::HideHitObject() {
  if (hit_object) hit_object->SetActive(false);
}

// Shared by both attacks: Tick does no moving in kMelee or kEnding, so without this event the
// brute would stand still in either.
void BeamBruteBehaviour::EndAttack() {
  state = kChasing;
  if (owner) melee_kit::ResumeAgent(*owner);
}

void BeamBruteBehaviour::StopAiming() { aim_during_charge = false; }

// Tick sets no time limit on charging, so the charge lasts until this event arrives; the damage
// starts with the next call to Beam.
void BeamBruteBehaviour::StartBeam() {
  if (beam_effect) beam_effect->Play(true);
  if (beam_effect_b) beam_effect_b->Play(true);
  state = kBeaming;
  if (owner && owner->animator) owner->animator->SetFloat(Enemy::kMoveSpeedId, 0);
  Play(beam_audio);
  Play(beam_audio_b);
  if (beam_object) beam_object->game_object()->SetActive(true);
}

void BeamBruteBehaviour::StopBeamEffects() {
  // The quad goes with the effects: nothing else takes it down.
  if (beam_object) beam_object->game_object()->SetActive(false);
  if (beam_effect) beam_effect->Stop(true);
  if (beam_effect_b) beam_effect_b->Stop(true);
  if (beam_audio) beam_audio->Stop();
}

void BeamBruteBehaviour::PlayAudioB() { Play(audio_b); }

void BeamBruteBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voice, voice_clips, -1); }

}  // namespace game
