/*
 * Looks up the stats record of a weapon type and gives its numbered values readable names for hit
 * code. Of fetches the record from the table held in GameState, and the accessors after it each
 * pick one field from the reference it returns. Nothing is copied or cached here, so a lookup sees
 * the table as it is at that moment.
 */
#pragma once
// The values of a weapon type's stats record that enemy hits read, by their meaning.
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/weapon_tables.h"

namespace game::weapon_hit_stats {

// The record of a weapon type, read in place; zeros without a table or a record.
inline const WeaponStatsRecord& Of(int type_id) {
  static const WeaponStatsRecord kNone{};
  const WeaponStatsTable* table = GameState::weapon_stats_table.get();
  // Both misses return the one static record, so the reference stays valid and callers need no
  // null check.
  if (table == nullptr) return kNone;
  const WeaponStatsRecord* record = table->second_map.live_map().Get(static_cast<WeaponId>(type_id));
  return record != nullptr ? *record : kNone;
}

inline float BlastDamageFactor(const WeaponStatsRecord& r) { return r.value_6; }
inline float ExplosionRadius(const WeaponStatsRecord& r) { return r.value_7; }
// Reads the same value_6 as BlastDamageFactor, so a change to that field moves both.
inline float ExplosionDamageFactor(const WeaponStatsRecord& r) { return r.value_6; }
inline float ImmobilizeDuration(const WeaponStatsRecord& r) { return r.value_14; }
inline float ImmobilizeImmunity(const WeaponStatsRecord& r) { return r.value_15; }
inline float DotDuration(const WeaponStatsRecord& r) { return r.value_16; }
inline float DotHealthFraction(const WeaponStatsRecord& r) { return r.value_17; }
inline float KnockbackStrength(const WeaponStatsRecord& r) { return r.value_32; }
inline float KnockbackDuration(const WeaponStatsRecord& r) { return r.value_33; }
inline float KnockbackSpeed(const WeaponStatsRecord& r) { return r.value_34; }
inline float SlowDuration(const WeaponStatsRecord& r) { return r.value_35; }
inline float SlowFraction(const WeaponStatsRecord& r) { return r.value_36; }
// Shares value_36 with SlowFraction.
inline float ChillSlow(const WeaponStatsRecord& r) { return r.value_36; }
inline float VulnerableDuration(const WeaponStatsRecord& r) { return r.value_37; }
inline float VulnerableDamageFactor(const WeaponStatsRecord& r) { return r.value_38; }

}  // namespace game::weapon_hit_stats
