/*
 * Volumes that act on the player by touch or position. The trigger handlers first pass their
 * collider through TouchingPlayer, so other objects have no effect. ShuttleHitbox and HazardPulse
 * also keep state between frames that limits how often they hit: the first switches its collider,
 * the second holds a `spent` flag. DeathFront uses no trigger and measures the player's position
 * every unpaused frame outside boss fights.
 */
#include "src/arena/player_hazard_volumes.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/shuttle_platform.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

namespace {

// The tag only proves that a player collider was touched; the object returned is the one in
// GameState, which may be null, so callers test the result.
Player* TouchingPlayer(const engine::Ref<engine::Collider>& other) {
  if (!other || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return nullptr;
  return GameState::player.get();
}

}  // namespace

const engine::FieldTable<SideBumper> SideBumper::fields{{"damage", &SideBumper::damage}, {"lift", &SideBumper::lift}};
ENGINE_COMPONENT(SideBumper);

const engine::FieldTable<ShuttleHitbox> ShuttleHitbox::fields{
    {"shuttle", &ShuttleHitbox::shuttle}, {"hit_collider", &ShuttleHitbox::hit_collider}, {"damage", &ShuttleHitbox::damage}};
ENGINE_COMPONENT(ShuttleHitbox);

const engine::FieldTable<HazardPulse> HazardPulse::fields{{"active_window", &HazardPulse::active_window},
                                                          {"damage", &HazardPulse::damage}};
ENGINE_COMPONENT(HazardPulse);

const engine::FieldTable<DeathFront> DeathFront::fields{
    {"depth", &DeathFront::depth}, {"distance_sq", &DeathFront::distance_sq}, {"damage_last", &DeathFront::damage_last}};
ENGINE_COMPONENT(DeathFront);

const engine::FieldTable<RideZone> RideZone::fields{{"ridden", &RideZone::ridden}};
ENGINE_COMPONENT(RideZone);

void SideBumper::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  Player* player = TouchingPlayer(other);
  if (player == nullptr || !own_transform) return;
  const engine::Vector3 v = (other->transform()->position() - own_transform->position()).normalized();
  const engine::Vector3 right = own_transform->right();
  // The sign of w tells the side: positive when the player is towards the bumper's right, negative
  // towards its left.
  const float w = engine::Vector3::Dot(v, right);
  // Replaces the whole velocity, sideways motion included; a lift of 0 or less leaves it as it
  // was.
  if (lift > 0.0f) player->SetVelocity({0.0f, lift, 0.0f});
  player->TakeDamage({.amount = damage, .hazard = "SideBumper"});
  // Thrown away on the side the player is on.
  const float side = w < 0.0f ? -kThrow : kThrow;
  player->SetExternalPush({right.x * side, 0.0f, right.z * side}, kThrowSeconds);
}

void ShuttleHitbox::Update() {
  const ShuttlePlatform* s = shuttle.get();
  Player* player = GameState::player.get();
  if (s == nullptr || !hit_collider) return;
  // Arms only at full extension with self damage pending. Being hit switches the collider off, so
  // this line is also what arms it again.
  if (player != nullptr && player->IsSelfDamagePending() && s->eased == 1.0f) hit_collider->set_enabled(true);
  if (s->eased < kRetractedEase && s->direction < 0) hit_collider->set_enabled(false);
}

void ShuttleHitbox::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  Player* player = TouchingPlayer(other);
  if (player == nullptr) return;
  player->TakeDamage({.amount = damage, .hazard = "ShuttleHitbox"});
  if (hit_collider) hit_collider->set_enabled(false);
}

// Enabling the object again rearms the pulse, with a full window.
void HazardPulse::OnEnable() {
  spent = false;
  elapsed = 0.0f;
}

void HazardPulse::Update() {
  elapsed += engine::Time::delta_time();
  if (elapsed > active_window) spent = true;
}

void HazardPulse::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (spent) return;
  Player* player = TouchingPlayer(other);
  if (player == nullptr) return;
  // Set by the first hit as well as by the timer, so one activation hurts the player at most once.
  spent = true;
  player->TakeDamage({.amount = damage, .hazard = "HazardPulse"});
}

// Up to kLethalDepth the damage grows by a factor of about 2.72 for every kDepthScale of depth;
// beyond it the fixed lethal amount applies.
float DeathFront::DamageAtDepth(float depth) {
  return depth > kLethalDepth ? kLethalDamage : std::exp(depth / kDepthScale);
}

void DeathFront::Update() {
  Player* player = GameState::player.get();
  if (player == nullptr || engine::Time::time_scale() <= 0.0f || player->boss_fight_active) return;
  const engine::Vector3 to_front = transform()->position() - player->transform()->position();
  distance_sq = to_front.sqr_magnitude();
  if (distance_sq > kReachSq) return;
  // Positive once the front has passed the player: a front at z = 10 facing +z with the player at
  // z = 7 gives a depth of 3.
  depth = engine::Vector3::Dot(to_front, transform()->forward());
  if (depth <= 0.0f) return;  // the player is in front
  damage_last = DamageAtDepth(depth);
  player->TakeDamage({.amount = damage_last, .no_hit_effect = true, .death_animation = kDeathAnimation, .hazard = "DeathFront"});
}

// Enter and exit must name the same `ridden` object, or the player would go on tracking it after
// leaving the zone.
void RideZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (Player* player = TouchingPlayer(other)) player->AddTrackedObject(ridden, false);
}

void RideZone::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (Player* player = TouchingPlayer(other)) player->RemoveTrackedObject(ridden);
}

}  // namespace game
