#pragma once
// The record of one hit handed to EnemyHitbox::TakeHit.
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class WeaponBase;

// --- The hit record the weapons' firing routines, projectiles and area damage pass ---
struct HitInfo {
  engine::Ref<WeaponBase> weapon;  // none for hits that come from no weapon
  float damage = 0;
  bool continuous = false;          // the per-second damage of a damage zone
  bool allow_area_effects = true;   // the weapon's on-hit effects may run
  float stagger = 0;                // stun seconds when above 0
  bool ignore_weak_spot = false;    // the hitbox's multiplier is not used
  bool no_burst_mark = false;       // the weapon hit arms no burst charges
  int damage_kind = 0;
  bool apply_knockback = false;
  engine::Vector3 knockback_source{0, 0, 0};  // zero: the player
  engine::Vector3 source_position{0, 0, 0};   // zero: no source
  bool critical = false;
};

}  // namespace game
