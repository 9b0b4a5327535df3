#pragma once
// Weapon type 19: whenever an enemy is near, a sweep damages the enemies in front of the player
// (all around him at the highest level), then waits for its cooldown.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ConeSweepWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 19;
  static constexpr std::string_view kRingEffect = "SweepRing";
  static constexpr std::string_view kSweepSound = "cone_sweep";
  static constexpr std::string_view kAttackTrigger = "Attack";
  static constexpr float kFrontCone = 0.5f;  // enemies within 60 degrees of the view
  static constexpr float kFreshStartDelay = 2.0f;

  engine::Ref<engine::Animator> animator;

  // The kind keeps its own timer: the framework's reload and fire decision have nothing to do.
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // Half the level row's reach: how near an enemy starts a sweep and how far the sweep reaches.
  float SweepRadius() const { return 0.5f * level_stats.reach_bonus; }

  static const engine::FieldTable<ConeSweepWeapon> fields;
};

}  // namespace game
