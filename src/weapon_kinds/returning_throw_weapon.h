#pragma once
// Weapon type 29: throws projectiles that fly out along a curve and come back to the muzzle within
// one cooldown. The first projectile of each throw carries a round back; while nothing carried is
// out, a return fills the whole magazine. The thrown model leaves the hand while the magazine is
// empty. The highest level doubles its damage type's bonus in variant A; in variant B, from its
// evolution stage on, each flight may give a random held weapon a short damage bonus.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/render/particle_system.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ReturningThrowWeapon : public WeaponBase {
 public:
  static constexpr int kFlightBonusCondition = 10;

  engine::Ref<engine::GameObject> hand_model;  // the projectile's model in the hand
  ModifierRecord level_bonus;
  int in_flight = 0;  // carriers out that have not come back
  std::vector<engine::Ref<engine::ParticleSystem>> catch_particles;
  std::vector<engine::Ref<engine::ParticleSystem>> ready_particles;
  engine::Ref<engine::Animator> animator;
  std::string catch_trigger = "Catch";
  std::string ready_trigger = "Ready";
  std::vector<engine::Ref<WeaponBase>> bonus_candidates;  // scratch list of PickBonusTarget

  ReturningThrowWeapon() { bonus_candidates.reserve(kWeaponCount); }

  // The carrier's return (`rounds` is 1): the reload ends with one round more, or a full magazine
  // when nothing carried is out, and the weapon fires again while its fire input is held.
  void OnWeaponEvent(int rounds) override;
  void Fire(bool automatic) override;
  // As a turret aimed at its target it throws fanned.
  void ExtraHookA() override;
  bool OnLevelApplied(int level) override;
  void OnLevelRemoved(int old_level) override;
  // The ready effects when a reload ends.
  void OnReloadFinished() override { PlayReadyEffects(); }
  // Marks the first projectile of a throw as its carrier unless the special ability runs.
  void PrepareLaunch(WeaponProjectile& projectile, int index) override;

  void PlayCatchEffects();
  void PlayReadyEffects();
  // A held weapon without the flight bonus, drawn at random; null when every one has it.
  engine::Ref<WeaponBase> PickBonusTarget();
  // The flight bonus's record for a weapon.
  static ModifierRecord FlightBonusFor(const WeaponBase& weapon);

  static const engine::FieldTable<ReturningThrowWeapon> fields;

 private:
  void Throw(bool fanned);
};

}  // namespace game
