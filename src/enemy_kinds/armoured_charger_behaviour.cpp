/*
 * Drives a charging enemy as a state machine that Tick advances: walking, aiming, winding up,
 * charging, then stunned or stopped, and back to walking. Aiming sets chargeDirection and draws
 * the path preview, and the charge later follows that direction without turning again. The guarded
 * flag drops as aiming starts and is restored by Walk. Animation events enter through the message
 * table; Recover is what ends the stopped state, since Tick does nothing in it. Init must run
 * first, as it sets self, areaMask and the timers.
 */
#include "src/enemy_kinds/armoured_charger_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::NavMesh;
using engine::NavMeshHit;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// Named when the program starts: a name new to the property table takes heap storage, which the
// first charger's frame would otherwise pay mid-run.
const int kChargerFlashId = engine::Shader::PropertyToID(ArmouredChargerBehaviour::kFlashProperty);
const int kChargerGlowId = engine::Shader::PropertyToID(ArmouredChargerBehaviour::kGlowProperty);

}  // namespace

const engine::FieldTable<ArmouredChargerBehaviour> ArmouredChargerBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"pathMarkerPrefab", &ArmouredChargerBehaviour::pathMarkerPrefab},
     {"frontBox", &ArmouredChargerBehaviour::frontBox},
     {"muzzle", &ArmouredChargerBehaviour::muzzle},
     {"bodyRenderer", &ArmouredChargerBehaviour::bodyRenderer},
     {"bodyMaterial", &ArmouredChargerBehaviour::bodyMaterial},
     {"walkSound", &ArmouredChargerBehaviour::walkSound},
     {"stunSound", &ArmouredChargerBehaviour::stunSound},
     {"shotSound", &ArmouredChargerBehaviour::shotSound},
     {"aimSound", &ArmouredChargerBehaviour::aimSound}}};
const engine::MessageTable<ArmouredChargerBehaviour> ArmouredChargerBehaviour::messages{
    {"Shoot", &ArmouredChargerBehaviour::Shoot},
    {"Recover", &ArmouredChargerBehaviour::Recover},
    {"PlayCry", &ArmouredChargerBehaviour::PlayCry}};
ENGINE_COMPONENT(ArmouredChargerBehaviour);

namespace {

// Sources are optional, so an unset one is skipped. The pitch is set on every play because
// walkSound serves both walking, at 0.75, and charging, at 1.0.
void PlayAt(const Ref<engine::AudioSource>& source, float pitch) {
  if (!source) return;
  source->set_pitch(pitch);
  source->Play();
}

void StopSource(const Ref<engine::AudioSource>& source) {
  if (source) source->Stop();
}

}  // namespace

void ArmouredChargerBehaviour::Init(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  if (enemy) melee_kit::SetUpChaseAgent(*enemy, 1.0f, 0, 40);
  const int area = NavMesh::GetAreaFromName(kWalkArea);
  // The area index becomes one bit, so index 3 gives mask 8. A negative index means the name is
  // unknown, and then all areas are allowed.
  areaMask = area >= 0 ? 1 << area : NavMesh::AllAreas;
  self = enemy;
  chargeProgress = 0;
  // Lets Init run again on the same component without making a second set of markers and another
  // material copy.
  if (!markersMade) {
    markersMade = true;
    for (Ref<engine::Transform>& marker : pathMarkers) {
      if (!pathMarkerPrefab) break;
      Ref<engine::GameObject> made = engine::Object::Instantiate(pathMarkerPrefab);
      made->SetActive(false);
      marker = made->transform();
    }
    if (bodyRenderer && bodyMaterial) {
      // A copy of its own, so a flash on this charger does not light up others that use
      // bodyMaterial.
      flashMaterial = engine::Object::Instantiate(bodyMaterial);
      bodyRenderer->set_material(flashMaterial);
    }
  }
  state = kWalking;
  // A cooldown of 0 lets the first aim start as soon as the player is in range.
  attackCooldown = windupTimer = stunTimer = aimTimer = 0;
  previewTime = 0;
  if (walkSound) walkSound->set_pitch(0.75f);
  hitFlash = 0;
  guarded = true;
}

void ArmouredChargerBehaviour::OnDeath(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  HideMarkers();
  StopSource(walkSound);
}

bool ArmouredChargerBehaviour::RefusesHit(Enemy& /*enemy*/, Ref<Enemy>& /*linked*/) {
  if (!guarded) return false;
  // Tick fades this by 1 per second, so the flash lasts one second after the last refused hit.
  hitFlash = 1.0f;
  return true;
}

void ArmouredChargerBehaviour::HideMarkers() {
  for (const Ref<engine::Transform>& marker : pathMarkers) {
    if (marker) marker->game_object()->SetActive(false);
  }
}

// Reached from the end of the stun and from the Recover event. Agent, state, sound and guard
// change together here, so use this rather than setting the state alone.
void ArmouredChargerBehaviour::Walk(Enemy& enemy) {
  melee_kit::ResumeAgent(enemy);
  state = kWalking;
  PlayAt(walkSound, 0.75f);
  guarded = true;
}

void ArmouredChargerBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  hitFlash = std::max(0.0f, hitFlash - dt);
  if (flashMaterial) {
    flashMaterial->SetFloat(kChargerFlashId, hitFlash);
    flashMaterial->SetFloat(kChargerGlowId, hitFlash * 0.05f);
  }
  engine::Transform& body = melee_kit::BodyOf(e);
  const Vector3 p = melee_kit::PlayerPosition();
  const Vector3 b = body.position();
  const Vector3 f = body.forward();
  switch (state) {
    case kWalking:
      melee_kit::ChaseDestination(e);
      attackCooldown -= dt;
      // Squared distance against 400, height included. The cooldown runs down only while walking,
      // so at least 6 seconds of walking separate two aims.
      if (attackCooldown <= 0 && (p - b).sqr_magnitude() <= kAimRange * kAimRange) {
        state = kAiming;
        melee_kit::StopAgent(e, false);
        attackCooldown = kCooldown;
        aimTimer = kAimSeconds;
        // Each aim reveals its markers afresh, one per 0.1 s.
        previewTime = 0;
        if (e.animator) e.animator->SetTrigger(kAimTrigger);
        StopSource(walkSound);
        PlayAt(aimSound, 1.0f);
        guarded = false;
      }
      return;
    case kAiming: {
      Vector3 to = p - b;
      to.y = 0;
      if (to.sqr_magnitude() > 1e-8f) {
        body.set_rotation(Quaternion::RotateTowards(body.rotation(), Quaternion::LookRotation(to), dt * 120.0f));
      }
      // f was read before this frame's turn, so the stored direction and the preview agree, and
      // the last aiming frame fixes the line of the charge.
      chargeDirection = f;
      aimTimer -= dt;
      previewTime += dt;
      DrawPreview(b, f);
      if (aimTimer <= 0) {
        state = kWindingUp;
        windupTimer = kWindupSeconds;
      }
      return;
    }
    case kWindingUp:
      windupTimer -= dt;
      if (windupTimer <= 0) {
        state = kCharging;
        if (e.animator) e.animator->SetTrigger(kChargeTrigger);
        PlayAt(walkSound, 1.0f);
      }
      return;
    case kCharging: {
      bool blocked = false;
      Strafe(enemy, chargeDirection, dt, areaMask, blocked, chargeProgress, kChargeSpeed);
      // The charge lasts until blocked is set. Level geometry within 3 units ahead then means a
      // stun; anything else, such as the end of the walkable area, means a plain stop.
      if (!blocked) return;
      engine::RaycastHit hit;
      const Vector3 from = frontBox ? frontBox->position() : b;
      const bool wall = engine::Physics::BoxCast(from, Vector3{0.5f, 1.0f, 0.5f}, f, hit, Quaternion::identity(), 3.0f,
                                                 EnemyManager::level_mask());
      chargeProgress = 0;
      if (wall) {
        state = kStunned;
        stunTimer = kStunSeconds;
        if (e.animator) e.animator->SetTrigger(kStunTrigger);
        PlayAt(stunSound, 1.0f);
      } else {
        state = kStopped;
        if (e.animator) e.animator->SetTrigger(kStopTrigger);
      }
      HideMarkers();
      StopSource(walkSound);
      return;
    }
    case kStunned:
      stunTimer -= dt;
      if (stunTimer <= 0) {
        if (e.animator) e.animator->SetTrigger(kRecoverTrigger);
        Walk(e);
      }
      return;
    default:
      return;
  }
}

// Follows the path in steps of about one unit and marks every fifth: s = 0, 5, ... 95 use up the
// 20 markers. It ends early where the ground or the navigation mesh runs out.
void ArmouredChargerBehaviour::DrawPreview(Vector3 from, Vector3 forward) {
  Vector3 c = from;
  Quaternion r = Quaternion::identity();
  int m = 0;
  for (int s = 0; s < kPreviewSteps && m < kMarkerCount; ++s) {
    // The ray starts 3 above the expected point and reaches 5 down, so it finds ground up to 3
    // higher or 2 lower. r tilts the step to the slope found in the step before.
    const Vector3 probe = c + r * forward + Vector3{0, 3, 0};
    engine::RaycastHit ground;
    if (!engine::Physics::Raycast(probe, Vector3{0, -1, 0}, ground, 5.0f, EnemyManager::level_mask())) return;
    NavMeshHit sample;
    if (!NavMesh::SamplePosition(ground.point, sample, 0.5f, areaMask)) return;
    r = Quaternion::FromToRotation(Vector3{0, 1, 0}, ground.normal);
    const Vector3 n = sample.position;
    NavMeshHit line;
    const bool blocked = NavMesh::Raycast(c, n, line, NavMesh::AllAreas);
    c = n;
    const bool marks = s % 5 == 0;
    if (!blocked) {
      if (marks) {
        if (Ref<engine::Transform> marker = pathMarkers[static_cast<std::size_t>(m)]) {
          // At a previewTime of 0.55 markers 0 to 5 are switched on; later ones are already placed
          // but wait their turn.
          if (static_cast<float>(m) * 0.1f <= previewTime) marker->game_object()->SetActive(true);
          marker->set_position(n);
        }
        ++m;
      }
      continue;
    }
    NavMeshHit past;
    // The mesh is cut between two steps. If it goes on around a point 1.5 further ahead, the path
    // continues across the gap, and a marker due here shows without the delay; otherwise the
    // preview ends.
    if (!NavMesh::SamplePosition(n + forward * 1.5f, past, 1.0f, areaMask)) return;
    if (marks) {
      if (Ref<engine::Transform> marker = pathMarkers[static_cast<std::size_t>(m)]) {
        marker->game_object()->SetActive(true);
        marker->set_position(n);
      }
      ++m;
    }
  }
}

void ArmouredChargerBehaviour::Shoot() {
  if (!muzzle || !self) return;
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  engine::Transform& body = melee_kit::BodyOf(*self);
  Vector3 aim = (melee_kit::PlayerPosition() - muzzle->position()).normalized();
  const Vector3 f = body.forward();
  // A player more than 20 degrees aside is not aimed at: the shot goes straight ahead.
  const Vector3 flat_aim{aim.x, 0, aim.z};
  const Vector3 flat_f{f.x, 0, f.z};
  // The angle is measured on the flat, so height does not count: a player 15 degrees aside and
  // well above is still aimed at, upward slope included.
  if (Vector3::Angle(flat_f, flat_aim) > 20.0f) aim = f;
  Ref<EnemyProjectile> shot = manager->GetPooledProjectile(kShotPool);
  // When the pool gives no projectile the shot is dropped, sound included.
  if (!shot) return;
  shot->transform()->set_position(muzzle->position());
  shot->transform()->set_rotation(Quaternion::LookRotation(aim));
  shot->damage = kShotDamage;
  shot->owner = self;
  PlayAt(shotSound, 1.0f);
}

void ArmouredChargerBehaviour::Recover() {
  if (self) Walk(*self);
}

void ArmouredChargerBehaviour::PlayCry() { melee_kit::PlayNamed(kCrySound); }

}  // namespace game
