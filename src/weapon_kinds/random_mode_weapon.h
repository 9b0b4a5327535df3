#pragma once
// Weapon type 41: every mode period it draws one of five modes. Mode 0 fires a shot a second;
// modes 1 to 4 grant the player run modifiers sized by the weapon's level (mode 4 only at the
// highest level, with the HUD's state lamp lit). Each mode shows its own object on the weapon.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/modifier_record.h"
#include "src/weapons/weapon_base.h"

namespace game {

enum class WeaponMode : int { Shooting = 0, Mode1 = 1, Mode2 = 2, Mode3 = 3, Mode4 = 4 };

class RandomModeWeapon : public WeaponBase {
 public:
  static constexpr int kTypeId = 41;
  static constexpr int kModeCount = 5;
  static constexpr std::string_view kStartSound = "random_mode_start";
  static constexpr std::string_view kModeSound = "random_mode_change";
  static constexpr std::string_view kShotSound = "random_mode_shot";
  static constexpr std::string_view kModeEffect = "RandomModeChange";

  float mode_period = 10.0f;
  engine::Ref<engine::Transform> effect_anchor;
  std::vector<engine::Ref<engine::GameObject>> mode_visuals;  // by mode
  float mode_timer = 0.0f;
  float shot_timer = 0.0f;
  WeaponMode mode = WeaponMode::Shooting;
  int applied_level = 0;
  bool removed = false;

  // A visual list short of a mode is a content error: named once; that mode shows nothing.
  void Awake() override;
  void RefreshWeaponModel(bool keep_stacks) override;
  // The current mode's records follow a level the refresh has not seen.
  bool OnLevelApplied(int level) override;
  // The kind fires only in mode 0, from its own clock; the framework's fire decision is not run.
  void Tick(float dt) override;
  void OnEquipLevel(int level) override;
  void OnDisable() override;
  // Adds (or removes) the current mode's records for the level, its effect and its visual.
  void ApplyMode(int level, bool remove);
  // The records a mode grants at a level: A and B, a zero stat key for none.
  static std::array<ModifierRecord, 2> ModeRecords(WeaponMode mode, int level);

  static const engine::FieldTable<RandomModeWeapon> fields;
};

}  // namespace game
