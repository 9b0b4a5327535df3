#pragma once
// The hit record that Player::TakeDamage (src/scene/player.h) takes, for code that describes a hit
// on the player without seeing the player.

#include "engine/core/ref.h"

namespace game {

class Enemy;

// One hit on the player, as every caller of TakeDamage describes it.
struct PlayerHit {
  float amount = 0;
  bool no_hit_effect = false;    // no pooled hit effect in front of the camera
  int death_animation = -1;      // the death animation to play if the hit kills; -1: the default
  bool ignore_timers = false;    // the hit, item, cycle and attachment windows, god mode and the dash grace let it through
  bool true_damage = false;      // neither dodge, armour nor shields
  engine::Ref<Enemy> attacker{};  // none for hits from no enemy
  bool unconditional = false;    // no refusal at all, and the health drops to 0
  bool reset_streak = true;      // a hit above 1 ends the kill streak
  int credited_kind = -1;        // without an attacker: the enemy kind whose shot or zone this is
  engine::Ref<Enemy> credited{};  // without an attacker: the enemy whose kind the hit is counted for (its hazards)
  const char* hazard = nullptr;   // the level hazard's class the hit is counted for (the runner's summary)
};

}  // namespace game
