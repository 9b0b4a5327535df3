#pragma once
// Weapon type 46: on its cooldown a heavy object falls from high above a random live enemy (above
// the player without one) and deals area damage where it lands. At the highest level a landing
// that struck an enemy brings the next strike at once, at 0.3 times the damage.
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "src/weapons/weapon_base.h"

namespace game {

// The falling object.
class FallingStrike : public engine::Behaviour {
 public:
  static constexpr float kDropHeight = 80.0f;
  static constexpr int kPicks = 100;  // random picks for an active enemy before the player is taken
  static constexpr float kBlastReach = 4.0f;  // added to the marker's scale for the blast radius
  static constexpr std::string_view kImpactEffect = "FallingStrikeImpact";

  engine::Ref<engine::ParticleSystem> trail;
  engine::Ref<engine::GameObject> visual;
  engine::Ref<engine::Transform> marker;  // its x scale sets the blast radius
  engine::Ref<engine::AudioSource> fall_audio;
  engine::Ref<engine::AudioSource> impact_audio;
  engine::Ref<WeaponBase> owner;
  bool falling = false;
  float fall_speed = 0.0f;
  engine::Vector3 target{0, 0, 0};
  float damage_multiplier = 1.0f;

  void Drop(float speed);
  void Update() override;

  static const engine::FieldTable<FallingStrike> fields;

 private:
  void Land();
};

class FallingStrikeWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 46;
  static constexpr float kFreshStartDelay = 2.0f;
  static constexpr float kChainFactor = 0.3f;

  engine::Ref<engine::GameObject> strike_prefab;
  engine::Ref<FallingStrike> strike;
  bool strike_dropped = false;
  bool strike_created = false;
  float drop_speed = 8.0f;
  bool chain_pending = false;

  void RefreshWeaponModel(bool keep_stacks) override;
  // The kind keeps its own timer; the framework's fire decision is not run.
  void Tick(float dt) override;
  // A landing that struck an enemy, at the highest level: the next strike comes at once.
  void OnStrikeLanded(bool hit);

  static const engine::FieldTable<FallingStrikeWeapon> fields;
};

}  // namespace game
