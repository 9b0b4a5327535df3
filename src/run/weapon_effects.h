#pragma once
// Effects that act on the player's weapons. A weapon is held as the behaviour it is: the weapon
// class lives in the layer above, which the run modifiers reach through their host.
#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/core/run_effect.h"

namespace game {

// Applies an upgrade to a weapon for a while (built for a per-frame event such as 12).
class TemporaryUpgradeEffect : public RunEffect {
 public:
  TemporaryUpgradeEffect() = default;
  TemporaryUpgradeEffect(float duration_, int upgrade_index_, engine::Ref<engine::Behaviour> weapon_)
      : duration(duration_), upgrade_index(upgrade_index_), weapon(weapon_) {}

  float duration = 0.0f;
  int upgrade_index = 0;
  engine::Ref<engine::Behaviour> weapon;
  float elapsed = 0.0f;  // run state
  bool started = false;  // run state
  bool done = false;     // run state

  void Trigger() override;
  RunEffect* CreateCopy() override;

  static const engine::FieldTable<TemporaryUpgradeEffect> fields;
};

// Adds a weapon of the id to the player.
class SpawnWeaponEffect : public RunEffect {
 public:
  int weapon_id = 0;
  void Trigger() override;
  static const engine::FieldTable<SpawnWeaponEffect> fields;
};

enum class ReloadBoostMode : int { None = 0, Shorten = 1, Reserved = 2 };
ENGINE_ENUM(ReloadBoostMode, None, Shorten, Reserved);

// Mode 1 shortens the running reloads of the weapons of one weaponary category.
class ReloadBoostEffect : public RunEffect {
 public:
  int category = 0;
  ReloadBoostMode mode = ReloadBoostMode::None;
  float amount = 0.0f;  // seconds
  void Trigger() override;
  static const engine::FieldTable<ReloadBoostEffect> fields;
};

// Sets one upgrade counter of every held weapon of a type id.
class SetWeaponUpgradeEffect : public RunEffect {
 public:
  int weapon_id = 0;
  int upgrade_index = 0;
  int count = 0;
  void Trigger() override;
  static const engine::FieldTable<SetWeaponUpgradeEffect> fields;
};

enum class WeaponAction : int { FinishReload = 0, AttackDone = 1, None = 2 };
ENGINE_ENUM(WeaponAction, FinishReload, AttackDone, None);

class WeaponActionEffect : public RunEffect {
 public:
  WeaponAction action = WeaponAction::FinishReload;
  engine::Ref<engine::Behaviour> weapon;
  void Trigger() override;
  static const engine::FieldTable<WeaponActionEffect> fields;
};

// Each trigger creates one more weapon shuffler with this interval.
class WeaponShufflerEffect : public RunEffect {
 public:
  float interval = 5.0f;  // seconds
  void Trigger() override;
  static const engine::FieldTable<WeaponShufflerEffect> fields;
};

}  // namespace game
