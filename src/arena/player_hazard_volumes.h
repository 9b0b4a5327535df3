#pragma once
// Level volumes that act on the player's collider: a bumper that hurts and throws him sideways, the
// hurting edge of a shuttle, a short damage pulse, the death front that follows the player through
// a corridor, and a zone in which the player rides along with an object.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

class ShuttlePlatform;

class SideBumper : public engine::Behaviour {
 public:
  static constexpr float kThrow = 1000.0f;
  static constexpr float kThrowSeconds = 0.3f;

  float damage = 0.0f;
  float lift = 0.0f;  // upward speed given on contact; 0 = none
  engine::Ref<engine::Transform> own_transform;

  void Awake() override { own_transform = transform(); }
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<SideBumper> fields;
};

class ShuttleHitbox : public engine::Behaviour {
 public:
  // Below this eased progress on the way back the edge is put away.
  static constexpr float kRetractedEase = 0.8f;

  engine::Ref<ShuttlePlatform> shuttle;
  engine::Ref<engine::Collider> hit_collider;
  float damage = 0.0f;

  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<ShuttleHitbox> fields;
};

class HazardPulse : public engine::Behaviour {
 public:
  float active_window = 0.5f;  // seconds after each activation in which a touch hurts
  float damage = 0.0f;
  bool spent = false;
  float elapsed = 0.0f;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<HazardPulse> fields;
};

// The front deals its damage every frame the player is behind it, unscaled by the frame time, so
// the damage per second follows the frame rate; that is the front's design (flagged to design).
class DeathFront : public engine::Behaviour {
 public:
  static constexpr float kReachSq = 10000.0f;   // beyond 100 units the front rests
  static constexpr float kLethalDepth = 38.0f;  // deeper than this the hit is certain death
  static constexpr float kLethalDamage = 100000.0f;
  static constexpr float kDepthScale = 25.0f;   // damage e^(depth / scale) above the lethal depth
  static constexpr int kDeathAnimation = 2;

  float depth = 0.0f;        // last measured depth of the player behind the front
  float distance_sq = 0.0f;  // last squared distance to the player
  float damage_last = 0.0f;  // last damage dealt

  // The damage of one frame for a player `depth` units behind the front.
  static float DamageAtDepth(float depth);
  void Update() override;

  static const engine::FieldTable<DeathFront> fields;
};

class RideZone : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> ridden;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<RideZone> fields;
};

}  // namespace game
