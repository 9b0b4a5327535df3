#pragma once
// Pads and hazard zones: small level components that act on whoever touches them. The launch pad
// throws the player along a curve, the push pad shoves and lifts him, the knockback hazard hits him
// once when the level arms it, the damage zone burns him at the boss encounter's rate, and the fall
// zone lets ground enemies with no floor below them sink.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"

namespace game {

class BossEncounterView;

class ArcLaunchPad : public engine::Behaviour {
 public:
  static constexpr float kCooldown = 10.0f;
  static constexpr std::string_view kLaunchSound = "PadLaunch";

  engine::Ref<engine::Transform> landing;
  float apex_height = 20.0f;  // world height of the curve's control point
  float travel_rate = 1.0f;   // handed to the player's curve move
  engine::Ref<engine::ParticleSystem> particles;  // may be empty; plays while the pad is ready
  float cooldown = 0.0f;
  engine::Ref<engine::AudioSource> ready_audio;

  // The curve's control point for a player at `player`: half the player-to-landing distance out
  // from the pad, at apex_height.
  engine::Vector3 ApexFor(engine::Vector3 player) const;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void Update() override;

  static const engine::FieldTable<ArcLaunchPad> fields;
};

class PushPad : public engine::Behaviour {
 public:
  // The run-modifier key that scales both the push and the lift.
  static constexpr int kPadStrengthKey = 62;
  static constexpr float kPushSeconds = 0.3f;

  float lift = 0.0f;
  float push = 0.0f;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<PushPad> fields;
};

class KnockbackHazard : public engine::Behaviour {
 public:
  float push = 0.0f;
  float lift = 0.0f;
  float damage = 0.0f;
  std::string hit_sound;  // empty: none
  bool armed = false;

  // The level's scene event: the player is hit on the next frame.
  void Arm() { armed = true; }
  void Update() override;

  static const engine::FieldTable<KnockbackHazard> fields;
  static inline const engine::MessageTable<KnockbackHazard> messages{{"Arm", &KnockbackHazard::Arm}};
};

class DamageZone : public engine::Behaviour {
 public:
  engine::Ref<BossEncounterView> source;

  void OnTriggerStay(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<DamageZone> fields;
};

class EnemyFallZone : public engine::Behaviour {
 public:
  static constexpr float kProbeLength = 20.0f;
  static constexpr float kSinkSpeed = 10.0f;

  void OnTriggerStay(engine::Ref<engine::Collider> other) override;
};

}  // namespace game
