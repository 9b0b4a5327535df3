#pragma once
// A weapon that stomps an area in front of the player instead of shooting: a marker one zone
// radius ahead of the view (half a radius to its left) finds the enemies, and while the attack is
// armed an enemy in the zone starts one of five stomps that damages everyone in it. The mount's
// stomp clip re-arms it (WeaponModel::RearmLinkedWeapon); once a burst began, its further stomps
// need no enemy until its 4 s are over, and then the weapon waits for its cooldown.
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/weapon_base.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class StompZoneWeapon : public WeaponBase {
 public:
  static constexpr int kAttackTriggers = 5;

  engine::Ref<engine::Transform> zone_marker;  // set in the scene
  engine::Ref<engine::Animator> weapon_animator;  // the mount's, taken at refresh
  bool attack_armed = false;
  float burst_elapsed = 0.0f;
  float burst_window = 4.0f;

  void Tick(float dt) override;
  // The framework's refresh; unless keep, the mount's animator and model bound, the attack armed
  // after a 2 s start delay.
  void RefreshWeaponModel(bool keep) override;
  void RearmAttack() override { attack_armed = true; }
  // The zone radius: the level row's seventh value.
  float ZoneRadius() const { return level_stats.area_bonus; }

  static const engine::FieldTable<StompZoneWeapon> fields;

 private:
  void PlaceMarker(float radius);
  void Attack(float dt, float radius);
};

}  // namespace game
