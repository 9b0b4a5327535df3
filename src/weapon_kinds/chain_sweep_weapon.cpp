/*
 * Fire discharges a ready, armed weapon and switches its hit collider on; from then on Tick calls
 * Sweep each frame to turn the line and stretch the collider and chain along it. At the highest
 * level Sweep also stores the surface points it meets in path_points and path_normals. When the
 * time is up it either calls EndCharge or, if a path was stored, hands over to RunTrail, which
 * walks the points and calls EndCharge after the last one. Tick sets record_path before either
 * step because both depend on it.
 */
#include "src/weapon_kinds/chain_sweep_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/core/game_utils.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr float kPointSpacingSquared = 1.0f;  // surface points closer than 1 m count as one
constexpr float kTrailJumpSquared = 100.0f;   // farther than 10 m the trail jumps to its next point
// Squared like the two above, so about 1.41 m. At 60 frames a second the trail moves about 0.83 m
// a frame, which is too short a step to carry it over this radius unnoticed.
constexpr float kTrailArriveSquared = 2.0f;
constexpr float kTrailSpeed = 50.0f;
constexpr float kChainStart = 0.425f;

}  // namespace

const engine::FieldTable<ChainSweepWeapon> ChainSweepWeapon::fields{
    RechargingWeapon::fields,
    {{"sweep_time", &ChainSweepWeapon::sweep_time},
     {"hit_particles", &ChainSweepWeapon::hit_particles},
     {"trail", &ChainSweepWeapon::trail},
     {"sweep_zone", &ChainSweepWeapon::sweep_zone},
     {"aim_reference", &ChainSweepWeapon::aim_reference},
     {"chain", &ChainSweepWeapon::chain},
     {"trail_effect", &ChainSweepWeapon::trail_effect}}};
const engine::MessageTable<ChainSweepWeapon> ChainSweepWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(ChainSweepWeapon);
[[maybe_unused]] static const bool kChainSweepWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ChainSweepWeapon>("ChainSweepWeapon", {ChainSweepWeapon::kTypeId});

void ChainSweepWeapon::Start() {
  WeaponBase::Start();
  // The trail runs through the world, not with the hand.
  if (trail) trail->SetParent({}, true);
}

void ChainSweepWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // Reset with keep as well; everything past the next line belongs to a fresh start only.
  sweep_remaining = sweep_time;
  if (keep) return;
  if (effect_point) {
    effect_point->game_object()->SetActive(false);
    // Detached so that the marker stays on the surface point where Sweep puts it and does not move
    // with the weapon.
    effect_point->SetParent({}, true);
    effect_point->set_rotation(engine::Quaternion::identity());
  }
  SetHitColliderEnabled(false);
  if (trail) trail->game_object()->SetActive(false);
  self_transform = transform();
  // Makes the next Tick apply the hand rotation once more; after that Sweep is free to turn
  // self_transform.
  pose_set = false;
}

void ChainSweepWeapon::OnChargeStarted() { RechargingWeapon::OnChargeStarted(); }

void ChainSweepWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  Discharge(false, true);
  // Forgetting the last sweep's hits lets this one strike the same enemies again; it is done
  // before the collider is switched on.
  if (sweep_zone) sweep_zone->tracker.ClearHits();
  if (effect_point && !effect_point->game_object()->active_self()) effect_point->game_object()->SetActive(true);
  if (hit_particles) hit_particles->Play();
  SetHitColliderEnabled(true);
  sweeping = true;
}

void ChainSweepWeapon::PlaceChain(engine::Vector3 offset) {
  if (!chain) return;
  if (!chain->game_object()->active_self()) chain->game_object()->SetActive(true);
  if (chain->child_count() == 0) return;
  const engine::Ref<engine::Transform> points = chain->GetChild(0);
  if (points->child_count() < 4) return;
  // The step is a quarter of the length. For an offset of (0, 0, 20) the points lie at z = 0.425,
  // 5, 10 and 20, so the last link is as long as the first two steps together.
  const float step = offset.magnitude() * 0.25f;
  const engine::Vector3 u = offset.normalized();
  points->GetChild(0)->set_local_position({0.0f, 0.0f, kChainStart});
  points->GetChild(1)->set_local_position(u * step);
  points->GetChild(2)->set_local_position(u * (2.0f * step));
  points->GetChild(3)->set_local_position(offset);
}

void ChainSweepWeapon::Tick(float dt) {
  if (!pose_set && self_transform) {
    pose_set = true;
    self_transform->set_local_rotation(GetHandRotation());
  }
  const Player* player = GameState::player.get();
  const engine::Ref<engine::Transform> cam = player != nullptr ? player->camera_transform : engine::Ref<engine::Transform>{};
  // Automatic fire wants an enemy along the view itself. Asking every frame does no harm, because
  // Fire returns at once unless the weapon is ready and armed.
  if (IsAutoFireEnabled() && cam) {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(transform()->position(), GetInputDeviceFactor(), cam->forward(), hit, kReach,
                                    EnemyManager::enemy_hit_mask()))
      Fire(false);
  }
  CheckActivation();
  UpdateCharge();
  record_path = level >= level_passive::kMaxLevel;
  // Sweep dereferences the player and its camera without checking them, so the test on cam is its
  // precondition.
  if (sweeping && cam) Sweep(dt);
  if (record_path && trail_running) RunTrail(dt);
}

void ChainSweepWeapon::Sweep(float dt) {
  const Player& player = *GameState::player;
  const engine::Transform& cam = *player.camera_transform;
  sweep_remaining -= dt;
  // The remaining share falls from 1 to 0 and is squared by the ease: halfway through, 0.5 becomes
  // 0.25 and the line stands 12.5 of the 50 degrees off the view. A sweep_time of zero gives 0
  // instead of a division by zero.
  const float t = std::clamp(GameUtils::EaseInQuad(sweep_time > 0.0f ? sweep_remaining / sweep_time : 0.0f), 0.0f, 1.0f);
  const engine::Vector3 d = (engine::Quaternion::AngleAxis(t * kSweepDegrees, cam.right()) * cam.forward()).normalized();
  if (hit_collider) hit_collider->transform()->set_forward(d);
  if (self_transform) self_transform->set_forward(d);
  const engine::Vector3 from = transform()->position();
  engine::RaycastHit hit;
  // Used in full when the line meets no part of the level. The cast below looks only at the level
  // mask, so enemies do not shorten the line.
  float reach = kReach;
  if (engine::Physics::SphereCast(from, GetInputDeviceFactor(), d, hit, kReach, EnemyManager::level_mask())) {
    if (effect_point) {
      effect_point->set_position(hit.point);
      effect_point->set_up(hit.normal);
    }
    // The path keeps its first kPathCapacity points; later surface hits are not recorded.
    if (record_path && path_count < kPathCapacity &&
        (path_count == 0 ||
         (hit.point - path_points[static_cast<std::size_t>(path_count - 1)]).sqr_magnitude() > kPointSpacingSquared)) {
      // Point and normal share an index: RunTrail moves to the point and turns the effect left
      // there along the normal.
      path_points[static_cast<std::size_t>(path_count)] = hit.point;
      path_normals[static_cast<std::size_t>(path_count)] = hit.normal;
      ++path_count;
    }
    reach = (hit.point - (self_transform ? self_transform->position() : from)).magnitude();
  }
  if (hit_collider) {
    // Scaling stretches the collider from its middle, so it is also moved forward by half the
    // reach. With a reach of 20, a collider one unit long is centred at 10 and covers 0 to 20.
    hit_collider->transform()->set_local_scale({1.0f, 1.0f, reach});
    hit_collider->transform()->set_local_position({0.0f, 0.0f, reach * 0.5f});
  }
  PlaceChain({0.0f, 0.0f, reach});
  if (sweep_remaining > 0.0f) return;
  // Refilled here for the next sweep, since Fire does not set it.
  sweep_remaining = sweep_time;
  SetHitColliderEnabled(false);
  SetSlotVisualActive(false);
  sweeping = false;
  SetAttack(false);
  if (trail) trail->set_position(path_points[0]);
  if (hit_particles) hit_particles->Stop();
  if (chain) chain->game_object()->SetActive(false);
  // A sweep that met no surface leaves no path: no trail runs over the points of an earlier one.
  if (record_path && path_count > 0) {
    if (trail) trail->game_object()->SetActive(true);
    trail_running = true;
    trail_index = 0;
    // Leaves without EndCharge, so the new charge waits until RunTrail has finished the path.
    return;
  }
  EndCharge();
}

void ChainSweepWeapon::RunTrail(float dt) {
  if (trail && trail_index < path_count) {
    const engine::Vector3 p = path_points[static_cast<std::size_t>(trail_index)];
    const engine::Vector3 at = trail->position();
    // Measured before the move, so arrival is judged from where the trail stood at the start of
    // the frame. After a jump, for example over 12 m (144 > 100), the point is therefore reached
    // on the next frame.
    const float s = (p - at).sqr_magnitude();
    if (s > kTrailJumpSquared) {
      trail->set_position(p);
    } else {
      trail->set_position(at + (p - at).normalized() * (dt * kTrailSpeed));
    }
    if (s < kTrailArriveSquared) {
      if (engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(trail_effect, trail->position()))
        effect->transform()->set_forward(path_normals[static_cast<std::size_t>(trail_index)]);
      // At most one point is passed per call, so each recorded point gets its own effect.
      ++trail_index;
    }
  }
  if (trail_index < path_count) return;
  trail_running = false;
  // Sweep appends to the path and does not empty it; this reset is what lets the next sweep record
  // from the first slot.
  path_count = 0;
  trail_index = 0;
  EndCharge();
}

void ChainSweepWeapon::EndCharge() {
  // Cleared before the charge restarts, so Fire refuses until the weapon is ready again.
  ready = false;
  OnChargeStarted();
  if (trail) trail->game_object()->SetActive(false);
}

}  // namespace game
