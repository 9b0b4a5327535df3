#pragma once
// Level changes of an owned weapon.
namespace game {

class WeaponBase;

class OwnedItem {
 public:
  // Sets the weapon to a level of its level rows (GameState.player's weapon_level_map): runs
  // OnLevelRemoved(old) once initialised, clears and re-applies the level's upgrades, copies its
  // stats (a level past the rows is clamped to the last one), refreshes the model and returns
  // OnLevelApplied(level).
  static bool SetLevel(WeaponBase& weapon, int level, bool keep_applications);
  // Raises the level by one without a level row (the level-up screen's upgrade choices, which
  // also raise a weapon past the last row): the weapon keeps its stats and upgrades, and its kind
  // takes back what it gave itself for the old level and gives itself what the new one brings. A
  // raise from the last row or past it changes no row, and the kind keeps what it holds.
  static void RaiseLevel(WeaponBase& weapon);
  // Applies the weapon's upgrade package once (the refresh upgrades of its weapon item record in the
  // player's weapon item table) and counts the application; nothing for a weapon without a record.
  static void RefreshFromData(WeaponBase& weapon);
};

}  // namespace game
