#pragma once
// Weapon type 18: up to three blades circle the player at a fixed height and radius; each blade's
// hit trigger strikes the enemies it touches, at most once per revolution of that blade. Amount
// upgrades add blades; two such weapons of the fifth group stagger their blades by 90 degrees.
#include <array>
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/weapons/weapon_base.h"

namespace game {

class WeaponHitTrigger;

class OrbitBladeWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 18;
  static constexpr int kMaxBlades = 3;
  static constexpr std::string_view kBladeSound = "orbit_blades";

  std::array<engine::Ref<engine::Transform>, kMaxBlades> blades{};  // cloned from the pool prefab
  std::array<engine::Ref<engine::Transform>, kMaxBlades> blade_visuals{};  // each blade's first child
  engine::Ref<engine::Transform> player_body;
  float blade_count = 0.0f;  // blades in use, 1 to 3
  std::array<float, kMaxBlades> blade_angles{};  // degrees around the player, in (0, 360]
  std::array<engine::Ref<WeaponHitTrigger>, kMaxBlades> blade_hit_zones{};
  float orbit_height = 0.0f;
  float orbit_radius = 0.0f;
  bool blades_ready = false;

  void OnEnable() override;
  void OnDisable() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  void ApplyUpgrade(int index) override;
  void Tick(float dt) override;
  void OnSequenceStep() override { AttachBlades(); }
  void OnSequenceReset() override { DetachBlades(); }
  // Taken off, the weapon hides its blades: a held weapon's object waits inactive in the player's
  // storage, so its disable message does not come when it leaves.
  void OnEquipLevel(int /*level*/) override { OnDisable(); }

  // Spaces the blades in use evenly from the first one, which starts 90 degrees after the first
  // blade of another such weapon of the fifth group; shows exactly the blades in use.
  void ArrangeBlades();
  void AttachBlades();
  void DetachBlades();
  // Blades in use: the level's amount and one per amount upgrade, three at most.
  int BladesInUse() const;

  static const engine::FieldTable<OrbitBladeWeapon> fields;
};

}  // namespace game
