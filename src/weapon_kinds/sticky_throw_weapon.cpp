/*
 * Moves a thrown object through held, flying, stuck and returning, with throw_state shared between
 * the weapon and the object. Fire begins the discharge, and the Throw message puts the object in
 * flight. StickyThrowable's collision turns flying into stuck and deals the first blast, and its
 * Update pulses while that state lasts. The weapon's Tick times the flight and the stay, and moves
 * the object home after Recall. Catch closes the cycle and starts the charge.
 */
#include "src/weapon_kinds/sticky_throw_weapon.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr float kStickyThrowRange = 30.0f;
constexpr float kStickyThrowAngle = 45.0f;
constexpr float kThrowSpeed = 40.0f;
constexpr float kThrowLift = 5.0f;
constexpr float kFlightSeconds = 10.0f;
constexpr float kStuckSeconds = 20.0f;
constexpr float kReturnSpeed = 40.0f;
constexpr float kCatchDistanceSquared = 4.0f;
constexpr float kPulseSeconds = 10.0f;
constexpr float kFastPulseSeconds = 5.0f;  // above level 1
constexpr int kStickDamageKind = 3;

}  // namespace

const engine::FieldTable<StickyThrowWeapon> StickyThrowWeapon::fields{
    RechargingWeapon::fields,
    {{"held_model", &StickyThrowWeapon::held_model},
     {"thrown_body", &StickyThrowWeapon::thrown_body},
     {"thrown_transform", &StickyThrowWeapon::thrown_transform},
     {"hand", &StickyThrowWeapon::hand},
     {"throw_audio", &StickyThrowWeapon::throw_audio},
     {"throw_clips", &StickyThrowWeapon::throw_clips}}};
// Throw is reached by this name: Fire does not call it, so the string has to match what the sender
// uses.
const engine::MessageTable<StickyThrowWeapon> StickyThrowWeapon::messages{
    RechargingWeapon::messages, {{"Throw", &StickyThrowWeapon::Throw}}};
ENGINE_COMPONENT(StickyThrowWeapon);
[[maybe_unused]] static const bool kStickyThrowWeaponRegistered =
    WeaponBase::RegisterWeaponKind<StickyThrowWeapon>("StickyThrowWeapon", {StickyThrowWeapon::kTypeId});

const engine::FieldTable<StickyThrowable> StickyThrowable::fields{
    {"owner", &StickyThrowable::owner},
    {"ground_tag", &StickyThrowable::ground_tag},
    {"wall_tag", &StickyThrowable::wall_tag},
    {"stick_effect", &StickyThrowable::stick_effect},
    {"pulse_effect", &StickyThrowable::pulse_effect}};
ENGINE_COMPONENT(StickyThrowable);

// --- The weapon ---

void StickyThrowWeapon::RefreshWeaponModel(bool keep) {
  // With keep set nothing is touched, not even by the base class, so a throw under way goes on.
  if (keep) return;
  RechargingWeapon::RefreshWeaponModel(false);
  if (thrown_transform) {
    // Without a parent the object does not move along with the weapon while it flies or sticks.
    thrown_transform->SetParent({}, true);
    thrown_transform->game_object()->SetActive(false);
  }
  if (thrown_body) thrown_body->set_is_kinematic(false);
  throw_state = kHeld;
  if (held_model) held_model->SetActive(true);
  SetHitColliderEnabled(true);
}

void StickyThrowWeapon::Fire(bool automatic) {
  if (throw_state != kHeld) {
    // Automatic fire leaves a stuck object where it is; only a manual call brings it back early.
    if (throw_state == kStuck && !automatic) Recall();
    return;
  }
  if (ready && armed) Discharge(false, true);
}

void StickyThrowWeapon::Throw() {
  SetAttack(false);
  SetHitColliderEnabled(true);
  if (thrown_body) {
    // Sticking turned gravity off, and sticking and recalling made the body kinematic. Both are
    // undone before the velocity is set below, so that physics carries the throw.
    thrown_body->set_use_gravity(true);
    thrown_body->set_is_kinematic(false);
  }
  if (held_model) held_model->SetActive(false);
  throw_state = kFlying;
  const Player* player = GameState::player.get();
  if (thrown_transform) {
    if (hand) thrown_transform->set_position(hand->position());
    thrown_transform->game_object()->SetActive(true);
    if (player != nullptr && player->camera_transform) {
      const engine::Vector3 forward = player->camera_transform->forward();
      // The lift is added on the world's up axis: a level view along (0, 0, 1) gives a velocity of
      // (0, 5, 40).
      if (thrown_body) thrown_body->set_velocity(forward * kThrowSpeed + engine::Vector3{0.0f, kThrowLift, 0.0f});
      thrown_transform->set_forward(forward * -1.0f);
    }
  }
  PlayClip(0);
  // Set even when there was no player camera to aim by, so such a throw also ends in Catch.
  flight_timer = kFlightSeconds;
}

void StickyThrowWeapon::Recall() {
  stuck_time = 0.0f;
  throw_state = kReturning;
  // Tick moves the object by its position on the way back, so physics must not drive the body as
  // well.
  if (thrown_body) thrown_body->set_is_kinematic(true);
  // Old hits are dropped before the collider, switched off while stuck, comes on again, so the
  // return can strike enemies that the throw already hit.
  if (hit_zone) hit_zone->tracker.ClearHits();
  SetHitColliderEnabled(true);
  PlayClip(2);
}

// An expired flight, a finished return and a return without a thrown transform all end here. The
// body's physics settings stay as they are until the next Throw resets them.
void StickyThrowWeapon::Catch() {
  throw_state = kHeld;
  if (thrown_transform) thrown_transform->game_object()->SetActive(false);
  if (held_model) held_model->SetActive(true);
  SetHitColliderEnabled(false);
  ready = false;
  OnChargeStarted();
}

void StickyThrowWeapon::PlayClip(int index) {
  if (!throw_audio || index < 0 || index >= static_cast<int>(throw_clips.size())) return;
  throw_audio->set_clip(throw_clips[static_cast<std::size_t>(index)]);
  throw_audio->set_pitch(engine::Random::Range(0.9f, 1.1f));
  throw_audio->Play();
}

void StickyThrowWeapon::Tick(float dt) {
  AutoFire(kStickyThrowRange, {}, kStickyThrowAngle);
  CheckActivation();
  UpdateCharge();
  switch (throw_state) {
    case kFlying:
      flight_timer -= dt;
      if (flight_timer <= 0.0f) Catch();
      break;
    case kReturning: {
      if (!thrown_transform) {
        Catch();
        break;
      }
      // The target is read anew each frame, so the object follows a moving weapon. It is caught
      // within 2 units (squared 4). With the weapon at rest, a step of 40 * dt cannot jump across
      // that 4-unit-wide zone while dt is below 0.1 s.
      const engine::Vector3 to = transform()->position() - thrown_transform->position();
      const engine::Vector3 step = to.normalized();
      thrown_transform->set_position(thrown_transform->position() + step * (kReturnSpeed * dt));
      thrown_transform->set_forward(step);
      if ((transform()->position() - thrown_transform->position()).sqr_magnitude() < kCatchDistanceSquared) Catch();
      break;
    }
    case kStuck:
      stuck_time += dt;
      if (stuck_time > kStuckSeconds) Recall();
      break;
    default:
      break;
  }
}

// --- The thrown object ---

void StickyThrowable::Start() { own_transform = transform(); }

// Both callers check owner first; it is passed on as the weapon that deals the damage.
void StickyThrowable::Blast() {
  AreaDamage::DamageInSphere(transform()->position(), kRadius, owner, 0.0f, true, false, false, nullptr, 0.0f, false,
                             false, kStickDamageKind, engine::Vector3::zero(), AreaDamageCone{}, false);
}

void StickyThrowable::OnCollisionEnter(const engine::Collision& collision) {
  const engine::Ref<engine::GameObject> other = collision.game_object();
  if (!owner || !other || (!other->CompareTag(ground_tag) && !other->CompareTag(wall_tag))) return;
  // Only a throw in flight sticks: one that comes back passes through what it meets.
  if (owner->throw_state != StickyThrowWeapon::kFlying) return;
  // The state changes before the blast, so touching floor and wall together gives one blast: the
  // second contact fails the flying check.
  owner->throw_state = StickyThrowWeapon::kStuck;
  PooledSpawner::SpawnAt(stick_effect, transform()->position());
  owner->PlayClip(1);
  Blast();
  owner->SetHitColliderEnabled(false);
  if (engine::Ref<engine::Rigidbody> body = owner->thrown_body) {
    // Motion is stopped while the body is still dynamic; kinematic then holds it in place.
    body->set_velocity(engine::Vector3::zero());
    body->set_use_gravity(false);
    body->set_is_kinematic(true);
  }
}

void StickyThrowable::Update() {
  if (!owner || owner->level <= 0 || owner->throw_state != StickyThrowWeapon::kStuck) return;
  // The timer starts at 0, so the first pulse comes on the first update after sticking, on top of
  // the contact blast. It runs only while stuck and keeps its remainder: recalled with 3 s left,
  // the object pulses 3 s into its next stay.
  pulse_timer -= engine::Time::delta_time();
  if (pulse_timer > 0.0f) return;
  pulse_timer = owner->level > 1 ? kFastPulseSeconds : kPulseSeconds;
  PooledSpawner::SpawnAt(pulse_effect, transform()->position());
  Blast();
}

}  // namespace game
