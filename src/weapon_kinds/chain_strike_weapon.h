#pragma once
// Weapon type 26: every cooldown it strikes a number of enemies around a point ahead of the player,
// ring by widening ring, and strikes random live enemies for the rest of the count.
#include <string_view>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_base.h"

namespace game {

class ChainStrikeWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 26;
  static constexpr std::string_view kStrikeEffect = "ChainStrike";
  static constexpr float kAhead = 5.0f;            // the rings' centre before the view
  static constexpr float kRefreshDelay = 0.25f;    // the first strike after a level change
  static constexpr int kRings = 3;
  static constexpr int kCopiesWeaponId = 24;       // the weapon whose copies scale the target count

  bool striking = false;
  int target_count = 1;  // enemies per strike before the run's modifiers

  void ApplyUpgrade(int index) override;
  void TryInstantReload() override;
  void Tick(float dt) override;
  void RefreshWeaponModel(bool keep_stacks) override;
  void OnPlayerHurt(float seconds) override { reload_timer += seconds; }
  // The strikes begin; the weapon's fresh start runs it (a held weapon's object waits inactive in
  // the player's storage, where it gets no start message of its own).
  void StartStriking();

  static const engine::FieldTable<ChainStrikeWeapon> fields;

 private:
  void Strike(EnemyHitbox& hitbox, const Enemy& enemy);
};

}  // namespace game
