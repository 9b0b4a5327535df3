#pragma once
// A recharging launcher: each completed charge fires one projectile of its pool along the aimed
// arc, and its ready particles glow while the charge waits. The attack clip's end re-arms it.
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/weapon_kinds/recharging_weapon.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace game {

class ChargedShotWeapon : public RechargingWeapon {
 public:
  engine::Ref<engine::ParticleSystem> ready_particles;  // set in the scene

  void Fire(bool automatic) override;
  void Tick(float dt) override;
  // Unless keep, the ready particles start with the fresh charge.
  void RefreshWeaponModel(bool keep) override;
  void OnReady() override;
  void OnChargeStarted() override;

  static const engine::FieldTable<ChargedShotWeapon> fields;
  static const engine::MessageTable<ChargedShotWeapon> messages;
};

}  // namespace game
