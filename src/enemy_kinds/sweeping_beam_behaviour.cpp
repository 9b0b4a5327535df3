/*
 * Runs a beam attack as a four-state cycle in Tick: circling, turning in, sweeping, turning back.
 * The cooldown runs while circling and arms beamReady, which stays set until the sweep ends.
 * Turning in fixes aimPoint once, and Sweep swings the beam about that point by elapsed time,
 * casting a ray each frame for its length and its damage. The agent is stopped from the turn in to
 * the end of the sweep, and the body is rotated here by hand.
 */
#include "src/enemy_kinds/sweeping_beam_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/render/renderer.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

const engine::FieldTable<SweepingBeamBehaviour> SweepingBeamBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attackCooldown", &SweepingBeamBehaviour::attackCooldown},
     {"beam", &SweepingBeamBehaviour::beam},
     {"beamOrigin", &SweepingBeamBehaviour::beamOrigin},
     {"chargeEffects", &SweepingBeamBehaviour::chargeEffects},
     {"beamEnd", &SweepingBeamBehaviour::beamEnd},
     {"beamStartSound", &SweepingBeamBehaviour::beamStartSound},
     {"beamLoopSound", &SweepingBeamBehaviour::beamLoopSound},
     {"beamDuration", &SweepingBeamBehaviour::beamDuration}}};
ENGINE_COMPONENT(SweepingBeamBehaviour);

namespace {

// Clears first, so a repeated Init does not add duplicates. A child without a particle system
// leaves a null entry, which the loops over these lists skip.
void CollectChildSystems(const Ref<engine::Transform>& parent, CloneList<Ref<engine::ParticleSystem>>& out) {
  out.clear();
  if (!parent) return;
  for (int i = 0; i < parent->child_count(); ++i) out.push_back(parent->GetChild(i)->GetComponent<engine::ParticleSystem>());
}

// With named_only set, a child is changed only if its name contains kTimedEffectName; otherwise
// every child with a particle system is.
void SetLifetimes(const Ref<engine::Transform>& parent, float lifetime, bool named_only) {
  if (!parent) return;
  for (int i = 0; i < parent->child_count(); ++i) {
    Ref<engine::Transform> child = parent->GetChild(i);
    if (named_only && child->game_object()->name().find(SweepingBeamBehaviour::kTimedEffectName) == std::string::npos) {
      continue;
    }
    if (Ref<engine::ParticleSystem> ps = child->GetComponent<engine::ParticleSystem>()) ps->main().set_start_lifetime(lifetime);
  }
}

// The beam meets the level's walls, floor and props as well as the player.
int BeamMask() { return EnemyManager::player_level_mask() | EnemyManager::level_mask(); }

}  // namespace

float SweepingBeamBehaviour::Yaw(Vector3 direction) {
  // Angle alone is unsigned, 0 to 180; the vertical part of the cross product gives the side.
  // Direction (1, 0, 0) yields +90 and (-1, 0, 0) yields -90.
  const Vector3 forward{0, 0, 1};
  const float angle = Vector3::Angle(forward, direction);
  return Vector3::Dot(Vector3::Cross(forward, direction), Vector3{0, 1, 0}) < 0 ? -angle : angle;
}

bool SweepingBeamBehaviour::TurnTowards(engine::Transform& body, Vector3 target, float window, float dt) {
  // The gap is judged from the yaw before this step. At dt 0.02 a step is 4 degrees, well inside a
  // window of 5 to either side; a step wider than the whole window could jump across it and cost
  // another full turn.
  const float before = Yaw(body.forward());
  body.set_rotation(Quaternion::Euler(0, before + kTurnRate * dt, 0));
  // The yaws wrap at +-180: the window is measured the short way round.
  float gap = std::fabs(before - Yaw(target));
  // Example: yaw 175 and target -178 differ by 353, which becomes 7.
  if (gap > 180.0f) gap = 360.0f - gap;
  return gap < window;
}

void SweepingBeamBehaviour::Init(Ref<Enemy> enemy) {
  EnemyBehaviour::Init(enemy);
  CollectChildSystems(chargeEffects, chargeParticles);
  CollectChildSystems(beamEnd, endParticles);
  // The particle lists above are rebuilt at each Init; everything below is set up only once.
  if (initialised) return;
  initialised = true;
  BuildProbeAngles(circling.remaining, circling.angles);
  cooldownTimer = 0;
  beamReady = false;
  if (beam) {
    if (Ref<engine::Renderer> r = beam->GetComponent<engine::Renderer>()) beamMaterial = r->material();
    beam->game_object()->SetActive(false);
  }
  state = kCircling;
  // The agent must not steer the facing, which TurnTowards and Sweep write themselves.
  if (enemy && enemy->agent) enemy->agent->set_update_rotation(false);
  SetLifetimes(beam, beamDuration, false);
  SetLifetimes(chargeEffects, beamDuration, true);
  SetLifetimes(beamEnd, beamDuration, true);
}

void SweepingBeamBehaviour::OnDeath(Ref<Enemy> enemy) {
  // The loop is otherwise stopped at the sweep's end, which death can prevent.
  if (beamLoopSound) beamLoopSound->Stop();
  EnemyBehaviour::OnDeath(enemy);
}

void SweepingBeamBehaviour::StartBeamEffects() {
  for (auto* list : {&chargeParticles, &endParticles}) {
    for (const Ref<engine::ParticleSystem>& ps : *list) {
      if (ps && !ps->is_playing()) ps->Play();
    }
  }
  if (beamStartSound) beamStartSound->Play();
  if (beamLoopSound) beamLoopSound->Play();
}

void SweepingBeamBehaviour::StopBeamEffects() {
  for (auto* list : {&chargeParticles, &endParticles}) {
    for (const Ref<engine::ParticleSystem>& ps : *list) {
      if (ps && ps->is_playing()) ps->Stop();
    }
  }
  if (beamLoopSound) beamLoopSound->Stop();
}

void SweepingBeamBehaviour::PlaceBeam(Vector3 from, Vector3 to, engine::Color colour, float width) {
  if (!beam) return;
  beam->game_object()->SetActive(true);
  if (beamEnd) beamEnd->set_position(to);
  beam->set_position(from);
  // LookRotation points the z axis along the span and the 90 degree tilt brings the y axis onto
  // it, so y is the beam's length. The scale is half the span, 5 for a span of 10, which suits a
  // mesh two units long. A span near zero has no direction, so the old rotation stays.
  const Vector3 span = from - to;
  if (span.sqr_magnitude() > 1e-10f) beam->set_rotation(Quaternion::LookRotation(span) * Quaternion::Euler(90, 0, 0));
  beam->set_local_scale(Vector3{width, span.magnitude() * 0.5f, width});
  if (beamMaterial) beamMaterial->SetColor(kColourProperty, colour);
}

void SweepingBeamBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  engine::Transform& body = melee_kit::BodyOf(e);
  engine::NavMeshAgent* agent = e.agent.get();
  switch (state) {
    case kCircling: {
      // A missing area gives a negative index, which must not be shifted; all areas are used
      // instead.
      const int area = engine::NavMesh::GetAreaFromName(kWalkArea);
      MoveAroundTarget(enemy, e.root ? e.root : e.transform(), area >= 0 ? 1 << area : engine::NavMesh::AllAreas,
                       kCircleDistance, circling);
      // The timer halts once the beam is armed, so an enemy that cannot see the player keeps the
      // beam ready. Clearing beamTime and aimLocked here prepares the next attack.
      if (!beamReady) {
        cooldownTimer += dt;
        if (cooldownTimer >= attackCooldown) {
          beamReady = true;
          cooldownTimer = 0;
          beamTime = 0;
          aimLocked = false;
        }
      }
      // Planting itself in the middle of a link or off the mesh is ruled out, as the next state
      // stops the agent.
      if (circling.sees_player && beamReady && agent != nullptr && !agent->is_on_off_mesh_link() && e.is_alive &&
          agent->is_on_nav_mesh()) {
        state = kTurningIn;
      }
      return;
    }
    case kTurningIn: {
      const Vector3 from = e.effect_anchor ? e.effect_anchor->position() : body.position();
      // Taken on the first tick of this state only, so the player can leave the spot before the
      // sweep reaches it.
      if (!aimLocked) {
        aimPoint = melee_kit::PlayerPosition();
        aimLocked = true;
        melee_kit::StopAgent(e, true);
      }
      const Vector3 start = (Quaternion::Euler(0, kSweepHalfAngle, 0) * (aimPoint - from)).normalized();
      if (TurnTowards(body, start, 5.0f, dt)) state = kSweeping;
      return;
    }
    case kSweeping:
      if (beamReady) Sweep(e, dt);
      return;
    case kTurningBack: {
      // Uses the player's present position, not aimPoint, and drops the height so that only the
      // yaw counts.
      Vector3 target = melee_kit::PlayerPosition() - body.position();
      target.y = 0;
      if (TurnTowards(body, target, 10.0f, dt)) state = kCircling;
      return;
    }
    default:
      return;
  }
}

void SweepingBeamBehaviour::Sweep(Enemy& e, float dt) {
  engine::Transform& body = melee_kit::BodyOf(e);
  const Vector3 from = e.effect_anchor ? e.effect_anchor->position() : body.position();
  beamTime += dt;
  // An inactive beam marks the first frame of a sweep. This check must come before PlaceBeam,
  // which activates the beam itself and would keep the effects from starting.
  if (beam && !beam->game_object()->active_self()) {
    beam->game_object()->SetActive(true);
    StartBeamEffects();
  }
  // The angle runs from +45 at t = 0 through 0 at the middle to -45 at t = 1. With a duration of 2
  // s, 0.5 s gives t = 0.25 and 45 - 90 * 0.25 = 22.5 degrees. The clamp holds the last frame at
  // -45.
  const float t = std::clamp(beamTime / beamDuration, 0.0f, 1.0f);
  const Vector3 d = (Quaternion::Euler(0, kSweepHalfAngle - 2.0f * kSweepHalfAngle * t, 0) * (aimPoint - from)).normalized();
  engine::RaycastHit hit;
  const bool met = engine::Physics::Raycast(from, d, hit, kReach, BeamMask());
  // The height is dropped so the body turns without tilting, even when the beam points up or down.
  body.set_rotation(Quaternion::LookRotation(Vector3{d.x, 0, d.z}));
  // Nothing met within reach: the beam collapses onto the enemy.
  const Vector3 end = from + d * (met ? hit.distance : 0.0f);
  PlaceBeam(beamOrigin ? beamOrigin->position() : from, end, engine::Color{1, 0, 0, 1}, kBeamWidth);
  // The ray reports its nearest hit, so anything in the mask standing in front of the player
  // shields him. At dt 0.02 a touch costs 500 * 0.02 = 10 before scaling.
  if (met && hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag)) {
    if (PlayerController* p = PlayerController::Current()) {
      // A beam is no enemy's touch: no attacker, but its damage counts for the enemy's kind.
      p->TakeDamage({.amount = e.GetAttackDamage(kDamagePerSecond * dt), .credited = Ref<Enemy>(&e)});
    }
  }
  // Comes after PlaceBeam, which would otherwise switch the beam on again. Clearing beamReady lets
  // the cooldown start once circling resumes.
  if (beamTime > beamDuration) {
    beamReady = false;
    if (beam) beam->game_object()->SetActive(false);
    StopBeamEffects();
    state = kTurningBack;
    melee_kit::ResumeAgent(e);
  }
}

}  // namespace game
