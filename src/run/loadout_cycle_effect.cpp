/*
 * Runs a two-phase cycle on accumulated frame time, with the host doing the weapon changes and
 * RunModifiers holding the buff. With period 10, the buff runs from 0 to 10 s, the substitute
 * loadout from 10 to 20 s, then own weapons and a new buff follow.
 */
#include "src/run/loadout_cycle_effect.h"

#include "engine/core/polymorphic.h"
#include "engine/core/time.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"

namespace game {

void LoadoutCycleEffect::AddDamageBuff() {
  RunModifiers::AddTimedModifier(TimedModifier(ModifierRecord(kModDamage, 0.0f, damage_percent), period));
}

void LoadoutCycleEffect::Trigger() {
  if (!started) {
    started = true;
    AddDamageBuff();
  }
  timer += engine::Time::delta_time();
  if (timer < period) return;
  timer = 0.0f;
  RunModifierHost* host = RunModifiers::host;
  if (weapon_phase) {
    if (host != nullptr) host->SwapInSubstituteLoadout(*this);
  } else {
    if (host != nullptr) host->RestoreOwnLoadout(*this);
    AddDamageBuff();
  }
  // Comes after the swap or restore, so firing is dispatched for the new loadout.
  if (host != nullptr) host->RedispatchGroupFire();
  weapon_phase = !weapon_phase;
}

// Run state stays at its defaults, so a copy starts in the own-weapons phase.
RunEffect* LoadoutCycleEffect::CreateCopy() {
  auto* copy = new LoadoutCycleEffect();
  copy->period = period;
  copy->damage_percent = damage_percent;
  return copy;
}

ENGINE_POLYMORPHIC(RunEffect, LoadoutCycleEffect);

const engine::FieldTable<LoadoutCycleEffect> LoadoutCycleEffect::fields{
    RunEffect::fields,
    {{"period", &LoadoutCycleEffect::period}, {"damage_percent", &LoadoutCycleEffect::damage_percent}}};

}  // namespace game
