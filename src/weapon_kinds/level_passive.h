#pragma once
// The run-modifier records the level-passive weapon kinds give themselves.
#include "src/core/modifier_record.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"

namespace game::level_passive {

// The highest level row; the level-up screen's upgrade choices raise a weapon past it, and what a
// kind does at that row it keeps doing above it.
constexpr int kMaxLevel = 4;

// A record for this weapon alone: condition 2 (the weapon read) equal to its serial.
inline ModifierRecord Self(const WeaponBase& weapon, int stat_key, float flat, float percent) {
  ModifierRecord r;
  r.stat_key = stat_key;
  r.flat_value = flat;
  r.percent_value = percent;
  r.condition_id = 2;
  r.comparison = 0;
  r.threshold = static_cast<float>(weapon.serial);
  return r;
}

// Takes the record's contribution out of the run and empties it.
inline void RemoveAndClear(ModifierRecord& record) {
  RunModifiers::RemoveModifier(record, false);
  record = {};
}

// A passive that kills keep alive: each kill restarts its time left, and its record enters the
// run once, at the first kill.
inline void RefreshOnKill(TimedModifier& passive, bool& active) {
  if (passive.record.stat_key == 0) return;
  passive.elapsed = passive.duration;
  if (active) return;
  RunModifiers::AddModifier(passive.record);
  active = true;
}

// Takes such a passive out of the run and forgets it.
inline void Withdraw(TimedModifier& passive, bool& active) {
  if (active) RunModifiers::RemoveModifier(passive.record, false);
  passive = {};
  active = false;
}

}  // namespace game::level_passive
