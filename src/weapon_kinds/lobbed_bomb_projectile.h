#pragma once
// A bomb that first flies a second along the aim, slowing to a stop, and is then lobbed high
// toward where the view meets the ground (five metres ahead of the player when it meets none).
// It strikes only on its way down near that point (the floor elsewhere ends it without a blast);
// from the highest level up it leaves a burning zone on the ground for four seconds.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_query.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class LobbedBombProjectile : public WeaponProjectile {
 public:
  static constexpr float kGravity = 9.8f;
  static constexpr float kRiseHeight = 20.0f;
  static constexpr float kAimReach = 200.0f;
  static constexpr float kFallbackAhead = 5.0f;   // metres ahead of the player without a ground point
  static constexpr float kFallbackDrop = 1.75f;   // metres below the player's position
  static constexpr float kLandingReach = 5.0f;    // a touch farther from the landing point is ignored
  static constexpr float kZoneSeconds = 4.0f;
  static constexpr float kZoneDamagePerSecond = 5.0f;
  static constexpr float kZoneLift = 0.3f;

  std::vector<std::string> blast_effects;  // the plain blast, then those of blast upgrades 2 and 3
  engine::Ref<engine::GameObject> marker;
  engine::Ref<engine::GameObject> lingering_zone;
  engine::Ref<engine::AudioSource> throw_audio;
  std::string excluded_tag = "Obstacle";  // a landing on it leaves no zone
  std::string impact_sound = "BombImpact";
  bool thrown = false;
  engine::RaycastHit aim_hit;
  engine::Vector3 landing_point{0, 0, 0};
  bool impacted = false;

  void Launch() override;
  // The first flight is one second long, whatever the weapon's reach.
  void StartSlowdown() override;
  void RestoreVisual(float dt) override;
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;
  engine::Ref<engine::GameObject> SpawnImpactEffect(const std::string& tag) override;

  static const engine::FieldTable<LobbedBombProjectile> fields;

 private:
  void Throw();
  bool ZoneShown() const;
};

}  // namespace game
