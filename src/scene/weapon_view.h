#pragma once
// What the enemies read and write of the weapon that hits or kills them, and the weapons' area
// damage they set off themselves. The weapons (src/weapons) sit above the enemies: WeaponBase is
// this view, and the enemies, which hold weapons by their Ref<WeaponBase> and pass them on to the
// player unopened, reach the view through Of(). The weapons' layer installs the lookups.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class Enemy;
class WeaponBase;

class WeaponView : public engine::Behaviour {
 public:
  virtual int TypeId() const = 0;
  virtual int Level() const = 0;
  // The condition facts of the weapon's hits: 2 (its serial), 1 (its group) and whether 20 is above 0.
  virtual int modifier_key() const = 0;
  virtual int secondary_key() const = 0;
  virtual int bonus_count() const = 0;
  // Specials the weapon has run (the kinds whose hits grow with them).
  virtual int SpecialCount() const = 0;
  virtual bool HasTag(int tag_id) const = 0;
  // The pooled effect of the weapon's hits; empty: the default one.
  virtual const std::string& HitEffectName() const = 0;
  // Whether its last damage roll was critical.
  virtual bool LastHitCritical() const = 0;

  // Its upgrades and stat rows.
  virtual bool GetHitMask(int index) = 0;
  // The factor of the upgrade that lessens what a boss's catch takes.
  virtual float GetReductionFactor() const = 0;
  virtual float GetFireRate() = 0;
  virtual float GetRowValue() const = 0;
  virtual float GetUpgradedRowValue() const = 0;
  virtual float GetUpgradedRowValueB() const = 0;
  virtual float GetAreaValue() = 0;
  virtual float ComputeDamage(float distance) = 0;

  // What a hit does to the weapon.
  virtual void OnHitLanded() = 0;
  virtual void AddSecondaryDamage(float amount) = 0;
  virtual void ClearChargeOnPlayerFlag() = 0;
  virtual float Ammo() const = 0;
  virtual void SetAmmo(float amount) = 0;
  // One round into the magazine (up to its size, shown on its counter) unless it is reloading.
  virtual void AddRoundUnlessReloading() = 0;
  // Run seconds of the weapon's last life steal on a kill.
  virtual float LastLifeStealTime() const = 0;
  virtual void SetLastLifeStealTime(float seconds) = 0;
  // A burst of the weapon's area damage around `center`, running none of its on-hit effects.
  virtual void DealBurstDamage(const Enemy* excluded, engine::Vector3 center, float damage, float radius,
                               engine::Vector3 source) = 0;

  // The view of a weapon, null for none or a destroyed one.
  static inline WeaponView* (*of)(const engine::Ref<WeaponBase>& weapon) = nullptr;
  static WeaponView* Of(const engine::Ref<WeaponBase>& weapon) { return of != nullptr ? of(weapon) : nullptr; }
};

// The area damage the enemies set off without a weapon.
struct WeaponlessDamage {
  // Damages every enemy in the sphere once, except `excluded`.
  static inline void (*in_sphere)(engine::Vector3 center, float radius, float damage, const Enemy* excluded) = nullptr;
  // Writes the damage into a death blast's object as it is placed; it goes off on its next frame.
  static inline void (*arm_blast)(engine::GameObject& blast, float damage) = nullptr;

  static void InSphere(engine::Vector3 center, float radius, float damage, const Enemy* excluded) {
    if (in_sphere != nullptr) in_sphere(center, radius, damage, excluded);
  }
  static void ArmBlast(engine::GameObject& blast, float damage) {
    if (arm_blast != nullptr) arm_blast(blast, damage);
  }
};

}  // namespace game
