/*
 * Plays a slam as an animated object in the world and times its effects by the animation's
 * progress. Fire discharges the weapon, places the object and restarts its animator; Tick then
 * reads the normalized time, plays the first and second impact, and puts the object away. The
 * object is detached from the weapon, so a slam under way does not follow the hand. The flag
 * impact_pending carries the first impact from Fire to Tick.
 */
#include "src/weapon_kinds/slam_animation_weapon.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"

namespace game {

namespace {

constexpr float kSlamAnimationRange = 20.0f;
constexpr int kImpactDepth = 4;

}  // namespace

const engine::FieldTable<SlamAnimationWeapon> SlamAnimationWeapon::fields{
    RechargingWeapon::fields,
    {{"slam_object", &SlamAnimationWeapon::slam_object},
     {"slam_animator", &SlamAnimationWeapon::slam_animator},
     {"first_impact_particles", &SlamAnimationWeapon::first_impact_particles},
     {"second_impact_particles", &SlamAnimationWeapon::second_impact_particles},
     {"launch_particles", &SlamAnimationWeapon::launch_particles},
     {"level_parameter", &SlamAnimationWeapon::level_parameter}}};
const engine::MessageTable<SlamAnimationWeapon> SlamAnimationWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(SlamAnimationWeapon);
[[maybe_unused]] static const bool kSlamAnimationWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SlamAnimationWeapon>("SlamAnimationWeapon", {SlamAnimationWeapon::kTypeId});

void SlamAnimationWeapon::Start() {
  WeaponBase::Start();
  DetachSlamObject();
}

void SlamAnimationWeapon::DetachSlamObject() {
  // Does nothing once the object has no parent, so both Start and Fire can call it. The true
  // argument keeps its place in the world.
  if (slam_object && slam_object->parent()) slam_object->SetParent({}, true);
}

void SlamAnimationWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  needs_line_of_sight = true;
  // With keep set, a slam under way goes on and the pose stays. Otherwise the slam is hidden, and
  // clearing pose_set makes the next Tick apply the hand rotation again.
  if (keep) return;
  if (slam_object) slam_object->game_object()->SetActive(false);
  pose_set = false;
}

// Follows the first child four levels down from the slam object. If a level has no child the
// result is empty, and the impact particles then play where they already are.
engine::Ref<engine::Transform> SlamAnimationWeapon::ImpactPoint() const {
  engine::Ref<engine::Transform> t = slam_object;
  for (int depth = 0; depth < kImpactDepth && t; ++depth) t = t->child_count() > 0 ? t->GetChild(0) : engine::Ref<engine::Transform>{};
  return t;
}

void SlamAnimationWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  impact_pending = true;
  Discharge(false, true);
  if (slam_object) {
    // A weapon held in a hidden hand has not started yet.
    DetachSlamObject();
    slam_object->game_object()->SetActive(true);
    // Without an effect point the object stays where the last slam left it and only its rotation
    // is renewed.
    if (effect_point) slam_object->set_position(effect_point->position());
    slam_object->set_rotation(transform()->rotation());
  }
  // A time left over from the last slam would already lie past kSecondImpact, and Tick would end
  // the new slam at once.
  if (slam_animator) {
    // Each slam plays from its start: the animator keeps its place while its object is put away.
    slam_animator->Rebind();
    slam_animator->SetInteger(level_parameter, level);
  }
  for (const engine::Ref<engine::ParticleSystem>& ps : launch_particles)
    if (ps) ps->Play();
}

void SlamAnimationWeapon::Tick(float /*dt*/) {
  if (!pose_set) {
    pose_set = true;
    transform()->set_local_rotation(GetHandRotation());
  }
  AutoFire(kSlamAnimationRange, {}, 90.0f);
  CheckActivation();
  UpdateCharge();
  // The object is active only during a slam, so its active state doubles as the marker that one is
  // running.
  if (!slam_object || !slam_object->game_object()->active_self() || !slam_animator) return;
  const float t = slam_animator->GetCurrentAnimatorStateInfo(0).normalized_time;
  const engine::Ref<engine::Transform> impact = ImpactPoint();
  // The pending flag makes this play once per slam, though the time stays past the mark for many
  // frames. A long frame that passes both marks plays both impacts in the same call.
  if (impact_pending && t > kFirstImpact) {
    if (first_impact_particles) {
      if (impact) first_impact_particles->transform()->set_position(impact->position());
      first_impact_particles->Play();
    }
    impact_pending = false;
  }
  if (t <= kSecondImpact) return;
  if (second_impact_particles) {
    if (impact) second_impact_particles->transform()->set_position(impact->position());
    second_impact_particles->Play();
  }
  // Hiding the object makes the check above return from the next frame on, so the second impact
  // and this reset happen once. The weapon is armed again but no longer ready, and must charge
  // before Fire acts.
  slam_object->game_object()->SetActive(false);
  armed = true;
  SetAttack(false);
  ready = false;
  ShowMaterial(charging_material);
}

}  // namespace game
