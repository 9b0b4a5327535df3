#pragma once
// A projectile that strikes as the framework's do; when its weapon is at the highest level and it
// struck an enemy, four trail shots fly out from that enemy in random directions of the upper
// half, and every impact at that level sounds the split.
#include <string>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class SplitProjectile : public WeaponProjectile {
 public:
  static constexpr int kSplitCount = 4;
  static constexpr int kMaxPitch = 60;  // degrees above the horizontal, excluded

  std::string split_sound = "SplitShot";

  void OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) override;

  static const engine::FieldTable<SplitProjectile> fields;
};

}  // namespace game
