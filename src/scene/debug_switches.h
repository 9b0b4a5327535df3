#pragma once
// The developer panel's switches that gameplay reads at its decisions. The panel (DebugMenu, in the
// HUD) is one of these and publishes itself in GameState.debug_switches while it lives, so the
// weapons, the enemies and the player read the switches without reaching up to the HUD. A scene
// without a panel leaves the slot empty and the game plays by the defaults.
namespace game {

struct DebugSwitches {
  static constexpr float kNoCooldown = 0.0001f;  // a weapon's cooldown while noWeaponCooldown is set

  bool godMode = false;             // the player takes no damage and every hit kills
  bool oneHitKills = false;         // every hit deals the enemy's current health
  bool playerInvulnerable = false;  // the player takes no damage
  bool noWeaponCooldown = false;    // weapons recover at once and spend no ammunition
  bool slowTime = false;            // a resumed run plays at a quarter of its speed
  bool fastTime = false;            // eight times as fast; wins over slowTime
  float runClockScale = 1.0f;       // the run clocks advance by frame time times this (may be negative)
  float spawnRateScale = 1.0f;      // the arena spawner's interval is divided by this; 0 stops it
  bool rapidFire = false;           // the intermediate weapon kinds fire every frame
};

}  // namespace game
