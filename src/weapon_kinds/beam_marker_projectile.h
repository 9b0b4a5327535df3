#pragma once
// The projectile of weapon type 51's salvo: where it lands it shows a marker on the ground below
// and turns it into a beam tower that burns the enemies near it for the weapon's marker time.
#include <string>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class BeamMarkerProjectile : public WeaponProjectile {
 public:
  static constexpr float kRayRise = 3.0f;     // the ground ray starts this far above the projectile
  static constexpr float kRayLength = 15.0f;
  static constexpr float kTowerRange = 10.0f;

  engine::Ref<engine::GameObject> flight_visual;  // shown while it flies
  engine::Ref<engine::GameObject> marker_prefab;
  engine::Ref<engine::GameObject> marker;  // made once, reused by every landing
  std::string marker_sound = "BeamMarker";

  // The framework's launch, then the flight look; the marker is made on the first launch and hidden.
  void Launch() override;
  // In place of the framework's impact: the projectile stops and lives on for the marker time,
  // and the marker with its tower goes to the ground below, when there is ground.
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;

  static const engine::FieldTable<BeamMarkerProjectile> fields;
};

}  // namespace game
