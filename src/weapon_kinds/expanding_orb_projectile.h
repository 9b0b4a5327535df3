#pragma once
// An orb that grows with its travel to the weapon's area radius, burning every enemy inside it
// each frame, with four lightning chains to random points of its surface; it stops where it
// strikes, shrinks to nothing in its last second and, on the kind numbered for it at the highest
// level, ends in a burst.
#include <array>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class ExpandingOrbProjectile : public WeaponProjectile {
 public:
  static constexpr int kChainCount = 4;
  static constexpr int kChainPoints = 4;
  static constexpr int kBurstKind = 10;  // the orbs whose end bursts at the highest level
  static constexpr float kBurstShare = 0.5f;

  std::array<engine::Ref<engine::GameObject>, kChainCount> chains{};  // each with a first child of four points
  engine::Ref<engine::Transform> orb_visual;
  float radius = 0.0f;
  engine::Ref<engine::GameObject> upgrade_visual;  // shown above level 2
  std::string burst_effect = "OrbBurst";

  void Launch() override;
  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;
  void RestoreVisual(float dt) override;
  void StopVisual() override;
  // A point of the orb's surface about the angle, with up to ten degrees of jitter each way.
  engine::Vector3 RandomSpherePoint(float angle) const;
  // Chain i runs from the orb's centre to p in four even steps.
  void PlaceChain(engine::Vector3 p, int i);
  // The radius at the current travel and life: the area value times the travel fraction, eased
  // down to nothing over the last second.
  float CurrentRadius();

  static const engine::FieldTable<ExpandingOrbProjectile> fields;
};

}  // namespace game
