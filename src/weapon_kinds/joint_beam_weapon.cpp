/*
 * Fires a continuous beam along a chain of joints, damaging the enemy hitbox it meets first. Each
 * Fire call aims the muzzle at TargetPoint, starts the effects if they are not playing, spends
 * ammo by frame time and casts along the chain; OnFiringStopped ends the effects. The casts and
 * the beam's progress share the lengths from MeasureChain, so it must run before CastAlongChain.
 */
#include "src/weapon_kinds/joint_beam_weapon.h"

#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_recoil.h"

namespace game {

const engine::FieldTable<JointBeamWeapon> JointBeamWeapon::fields{
    WeaponBase::fields,
    {{"joints", &JointBeamWeapon::joints},
     {"beam_renderer", &JointBeamWeapon::beam_renderer},
     {"beam_end", &JointBeamWeapon::beam_end},
     {"firing_extra_a", &JointBeamWeapon::firing_extra_a},
     {"firing_extra_b", &JointBeamWeapon::firing_extra_b},
     {"beam_particles", &JointBeamWeapon::beam_particles},
     {"progress_property", &JointBeamWeapon::progress_property},
     {"sound_a", &JointBeamWeapon::sound_a},
     {"sound_b", &JointBeamWeapon::sound_b}}};
ENGINE_COMPONENT(JointBeamWeapon);
[[maybe_unused]] static const bool kJointBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<JointBeamWeapon>("JointBeamWeapon", {JointBeamWeapon::kTypeId});

void JointBeamWeapon::Start() {
  WeaponBase::Start();
  MeasureChain();
}

// Gives segment_lengths one slot per joint, the last staying 0, so that Fire can tell by size
// whether the chain was measured. Joints at 0, 2 and 5 on a line give 2, 3, 0 and a total of 5. A
// pair with a missing joint counts as 0.
void JointBeamWeapon::MeasureChain() {
  segment_lengths.assign(joints.size(), 0.0f);
  total_length = 0.0f;
  for (size_t i = 0; i + 1 < joints.size(); ++i) {
    if (!joints[i] || !joints[i + 1]) continue;
    segment_lengths[i] = engine::Vector3::Distance(joints[i]->position(), joints[i + 1]->position());
    total_length += segment_lengths[i];
  }
  if (beam_renderer) {
    const auto slots = beam_renderer->shared_material_slots();
    // The first slot is the one whose progress is driven; without it the beam still strikes but
    // sets no progress.
    if (!slots.empty()) beam_material = slots.front();
  }
}

// Above the probe factor, the hitbox returned by Shoot sets the aim. Otherwise, or with no usable
// hitbox, the aim is a point kViewReach ahead of the camera, or ahead of the mount when there is
// no camera.
engine::Vector3 JointBeamWeapon::TargetPoint() {
  if (GetInputDeviceFactor() > kProbeFactor) {
    const engine::Ref<EnemyHitbox> probed = Shoot(false, 0, true, false, 0, false, 0, false, {});
    if (probed && probed->owner && !probed->ignore_hits) {
      const engine::Vector3 at = probed->owner->transform()->position();
      const float d = engine::Vector3::Distance(at, GetMountPosition());
      // The raise grows with distance, so a target twice as far is aimed at twice as high above
      // its origin.
      return at + engine::Vector3{0.0f, d * kRaisePerUnit, 0.0f};
    }
  }
  const Player* player = GameState::player.get();
  const engine::Transform* eye = player != nullptr ? player->camera_transform.get() : nullptr;
  if (eye == nullptr) return GetMountPosition() + transform()->forward() * kViewReach;
  return eye->position() + eye->forward() * kViewReach;
}

void JointBeamWeapon::Fire(bool /*automatic*/) {
  // A weapon held in the player's storage gets no start: its chain is measured on its first shot.
  if (segment_lengths.size() != joints.size()) MeasureChain();
  const engine::Vector3 target = TargetPoint();
  if (muzzle) {
    const engine::Vector3 along = target - muzzle->position();
    // A near-zero vector gives no direction to look along, so the muzzle then keeps its rotation.
    if (along.sqr_magnitude() > 1e-6f) muzzle->set_rotation(engine::Quaternion::LookRotation(along));
  }
  // This latch keeps particles and sounds from restarting on each call while the beam is held;
  // OnFiringStopped releases it.
  if (!effects_playing) {
    effects_playing = true;
    if (beam_particles) beam_particles->Play();
    if (firing_extra_a) firing_extra_a->SetActive(true);
    if (firing_extra_b) firing_extra_b->SetActive(true);
    if (beam_end && !beam_end->game_object()->active_self()) beam_end->game_object()->SetActive(true);
    beam_sounds::Play(sound_b);
    beam_sounds::Play(sound_a);
  }
  if (recoil) recoil->Play();
  if (counter) counter->StartReload();
  ConsumeAmmo(true, engine::Time::delta_time());
  CastAlongChain();
}

void JointBeamWeapon::CastAlongChain() {
  if (joints.size() < 2) return;
  float sum = 0.0f;
  engine::RaycastHit hit;
  bool struck = false;
  for (size_t i = 0; i + 1 < joints.size(); ++i) {
    if (!joints[i] || !joints[i + 1]) break;
    const engine::Vector3 from = joints[i]->position();
    const engine::Vector3 direction = (joints[i + 1]->position() - from).normalized();
    // Direction comes from the joints' current places, length from the earlier measurement.
    if (engine::Physics::SphereCast(from, kCastRadius, direction, hit, segment_lengths[i],
                                    EnemyManager::enemy_hit_mask())) {
      sum += engine::Vector3::Distance(from, hit.point);
      struck = true;
      break;
    }
    sum += segment_lengths[i];
  }
  if (!struck) {
    if (beam_material) beam_material->SetFloat(progress_property, 1.0f);
    if (beam_end && joints.back()) beam_end->set_position(joints.back()->position());
    return;
  }
  // The share of the chain covered: with lengths 2 and 3, a hit 1.5 into the second segment gives
  // 3.5 / 5 = 0.7. A chain of zero length counts as full instead of dividing by zero.
  if (beam_material) beam_material->SetFloat(progress_property, total_length > 0 ? sum / total_length : 1.0f);
  if (beam_end) beam_end->set_position(hit.point);
  const engine::Ref<EnemyHitbox> hitbox = hit.collider ? hit.collider->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
  if (!hitbox) return;  // the beam ends on what it met, which takes nothing
  const Player* player = GameState::player.get();
  const engine::Vector3 eye =
      player != nullptr && player->camera_transform ? player->camera_transform->position() : GetMountPosition();
  HitInfo info;
  info.weapon = engine::Ref<WeaponBase>(this);
  // Distance is taken from the camera, not the muzzle, and the damage is per second: 50 over a
  // 0.02 s frame gives 1.
  info.damage = ComputeDamage(engine::Vector3::Distance(eye, hit.point)) * engine::Time::delta_time();
  hitbox->TakeHit(info);
}

void JointBeamWeapon::OnFiringStopped() {
  if (beam_particles) beam_particles->Stop();
  effects_playing = false;
  if (beam_end && beam_end->game_object()->active_self()) beam_end->game_object()->SetActive(false);
  if (firing_extra_a) firing_extra_a->SetActive(false);
  if (firing_extra_b) firing_extra_b->SetActive(false);
  beam_sounds::Stop(sound_b, false);
  beam_sounds::Stop(sound_a, true);
}

bool JointBeamWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  const int equal = static_cast<int>(ConditionComparison::Equal);
  // Variant B: a bonus on stat 86 scaled by condition 10; variant A: this weapon's damage, scaled
  // by condition 3.
  level_bonus = GameState::IsVariantB()
                    ? ModifierRecord(86, 0.0f, 2.0f, 0, 0, 0.0f, equal, 10, 1.0f)
                    : ModifierRecord(3, 0.0f, 25.0f, 0, 2, static_cast<float>(serial), equal, 3, 3.0f);
  // The record stays in level_bonus because OnLevelRemoved has to take back what was added here,
  // whatever the variant.
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void JointBeamWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(level_bonus); }

}  // namespace game
