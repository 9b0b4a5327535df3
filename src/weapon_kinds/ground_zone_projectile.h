#pragma once
// The grenade of the zone grenade weapon: it flies the aimed arc and, where it lands, becomes a
// ground zone that deals the weapon's damage per second to every enemy within its size, for the
// life its weapon's level gives it (which the weapon's level-4 hits lengthen).
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/weapons/weapon_projectile.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

// A zone's radius and its seconds of life at one weapon level.
struct GroundZoneLevel {
  float size = 0.0f;
  float life = 0.0f;
  static const engine::FieldTable<GroundZoneLevel> fields;
};

class GroundZoneProjectile : public WeaponProjectile {
 public:
  static constexpr int kLevelCount = 5;

  engine::Ref<engine::GameObject> flight_visual;  // set in the scene: shown while it flies
  engine::Ref<engine::Transform> zone;             // set in the scene: the zone object
  engine::Ref<engine::AudioSource> zone_audio;     // set in the scene
  std::vector<GroundZoneLevel> zone_levels;        // set in the scene: one entry per weapon level
  engine::Vector3 zone_center{0, 0, 0};
  float stack = 0.0f;  // life the weapon's hits added

  // Refuses (logs) a level table shorter than the five levels.
  void Awake() override;
  void Launch() override;
  // While the zone stands: the weapon's damage for this frame to every enemy in reach.
  void RestoreVisual(float dt) override;
  void StopVisual() override;
  // Lands: a zone on the ground below, or, with no ground in reach, the end of the grenade.
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;
  void AddLife(float seconds);
  bool ZoneActive() const;

  static const engine::FieldTable<GroundZoneProjectile> fields;

 private:
  const GroundZoneLevel* LevelEntry() const;
};

}  // namespace game
