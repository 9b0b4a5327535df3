/*
 * Turns triggers of run effects into calls on the host held by RunModifiers; with no host set, a
 * trigger changes no weapon. The temporary upgrade is the one effect with run state: its first
 * trigger applies the upgrade, later ones add up frame time until it is lowered again. The others
 * act in full at each trigger and keep nothing between triggers.
 */
#include "src/run/weapon_effects.h"

#include "engine/core/polymorphic.h"
#include "engine/core/time.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

constexpr int kUpgradeCount = 46;  // upgrade indices 0..45

}  // namespace

void TemporaryUpgradeEffect::Trigger() {
  if (done) return;
  RunModifierHost* host = RunModifiers::host;
  // The same test guards both the apply and the lower, so an index outside 0..45 does neither, yet
  // the effect still runs out and ends.
  const bool index_ok = upgrade_index >= 0 && upgrade_index < kUpgradeCount;
  if (!started) {
    // The first trigger returns before any time is added. With a duration of 1.0 and triggers 0.25
    // s apart, the fifth trigger lowers the upgrade.
    started = true;
    if (weapon && host != nullptr && index_ok) host->ApplyWeaponUpgrade(weapon, upgrade_index);
    return;
  }
  elapsed += engine::Time::delta_time();
  if (elapsed >= duration && weapon) {
    if (host != nullptr && index_ok) host->LowerWeaponUpgrade(weapon, upgrade_index);
    // With this set, later triggers return at the top, so the upgrade is lowered at most once.
    done = true;
    RunModifiers::SetOwnerActive(this, false);
  }
}

// Only the three settings are handed on. The copy starts with elapsed at 0 and started false, so
// it applies the upgrade itself.
RunEffect* TemporaryUpgradeEffect::CreateCopy() { return new TemporaryUpgradeEffect(duration, upgrade_index, weapon); }

void SpawnWeaponEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->SpawnWeapon(weapon_id, 0, true);
}

void ReloadBoostEffect::Trigger() {
  // None and Reserved fall out here and leave the reloads alone.
  if (mode != ReloadBoostMode::Shorten || RunModifiers::host == nullptr) return;
  RunModifiers::host->ShortenReloads(category, amount);
}

void SetWeaponUpgradeEffect::Trigger() {
  if (RunModifiers::host == nullptr || upgrade_index < 0 || upgrade_index >= kUpgradeCount) return;
  RunModifiers::host->SetWeaponUpgrade(weapon_id, upgrade_index, count);
}

void WeaponActionEffect::Trigger() {
  if (!weapon || RunModifiers::host == nullptr) return;
  // None is filtered out, so the host receives only 0 or 1.
  if (action == WeaponAction::FinishReload || action == WeaponAction::AttackDone)
    RunModifiers::host->RunWeaponAction(weapon, static_cast<int>(action));
}

void WeaponShufflerEffect::Trigger() {
  if (RunModifiers::host != nullptr) RunModifiers::host->CreateWeaponShuffler(interval);
}

ENGINE_POLYMORPHIC(RunEffect, TemporaryUpgradeEffect);
ENGINE_POLYMORPHIC(RunEffect, SpawnWeaponEffect);
ENGINE_POLYMORPHIC(RunEffect, ReloadBoostEffect);
ENGINE_POLYMORPHIC(RunEffect, SetWeaponUpgradeEffect);
ENGINE_POLYMORPHIC(RunEffect, WeaponActionEffect);
ENGINE_POLYMORPHIC(RunEffect, WeaponShufflerEffect);

// Run state (elapsed, started, done) is left out of this table.
const engine::FieldTable<TemporaryUpgradeEffect> TemporaryUpgradeEffect::fields{
    RunEffect::fields,
    {{"duration", &TemporaryUpgradeEffect::duration},
     {"upgrade_index", &TemporaryUpgradeEffect::upgrade_index},
     {"weapon", &TemporaryUpgradeEffect::weapon}}};
const engine::FieldTable<SpawnWeaponEffect> SpawnWeaponEffect::fields{RunEffect::fields,
                                                                      {{"weapon_id", &SpawnWeaponEffect::weapon_id}}};
const engine::FieldTable<ReloadBoostEffect> ReloadBoostEffect::fields{RunEffect::fields,
                                                                      {{"category", &ReloadBoostEffect::category},
                                                                       {"mode", &ReloadBoostEffect::mode},
                                                                       {"amount", &ReloadBoostEffect::amount}}};
const engine::FieldTable<SetWeaponUpgradeEffect> SetWeaponUpgradeEffect::fields{
    RunEffect::fields,
    {{"weapon_id", &SetWeaponUpgradeEffect::weapon_id},
     {"upgrade_index", &SetWeaponUpgradeEffect::upgrade_index},
     {"count", &SetWeaponUpgradeEffect::count}}};
const engine::FieldTable<WeaponActionEffect> WeaponActionEffect::fields{
    RunEffect::fields, {{"action", &WeaponActionEffect::action}, {"weapon", &WeaponActionEffect::weapon}}};
const engine::FieldTable<WeaponShufflerEffect> WeaponShufflerEffect::fields{
    RunEffect::fields, {{"interval", &WeaponShufflerEffect::interval}}};

}  // namespace game
