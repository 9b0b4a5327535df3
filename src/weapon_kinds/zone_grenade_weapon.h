#pragma once
// A recharging grenade thrower: each completed charge throws one ground-zone grenade of its pool.
// At the highest level every hit of the weapon lengthens the life of its standing zones, each by
// zone_life_bonus until the life it gained reaches 10 s. The attack clip's end re-arms it.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace game {

class GroundZoneProjectile;

class ZoneGrenadeWeapon : public RechargingWeapon {
 public:
  static constexpr float kZoneLifeCap = 10.0f;  // a zone gains life until its gain reaches this

  float zone_life_bonus = 0.0f;  // set in the scene
  std::vector<engine::Ref<GroundZoneProjectile>> live_zones;

  ZoneGrenadeWeapon() { live_zones.reserve(10); }

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep) override;
  // The weapon's hits are counted by its kills (the player's hit hook).
  void OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) override;
  void OnChargeStarted() override;
  // The grenade the throw launched, returned so that the weapon can keep it.
  engine::Ref<engine::GameObject> LaunchDirection(engine::Quaternion rotation, int index, bool grid) override;

  // A grenade that ended leaves the list.
  void ForgetZone(engine::Ref<GroundZoneProjectile> zone);

  static const engine::FieldTable<ZoneGrenadeWeapon> fields;
  static const engine::MessageTable<ZoneGrenadeWeapon> messages;
};

}  // namespace game
