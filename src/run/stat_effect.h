#pragma once
// The effect of many run items: one action on the player, the shop or the enemies, optionally
// limited to a number of uses.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/boxed.h"
#include "engine/core/enum_info.h"
#include "engine/core/field_table.h"
#include "engine/core/object_memory.h"
#include "src/core/run_effect.h"

namespace game {

enum class StatEffectType : int {
  None = 0,
  HealPlayer = 1,
  GrantGold = 2,
  FreeRerolls = 3,
  MoverSpeed = 4,
  ChargeMarker = 5,
  DisableCountedItems = 6,
  AddMaxHealth = 7,
  ChargeMaximum = 8,
  LevelUpRandomItems = 9,
  AdvanceSkills = 10,
  GrantShield = 11,
  GrantAbilityCharge = 12,
  ResetWeapons = 13,
  ConvertSlowZones = 14,
  ReleaseKills = 15,
  LevelUpAllItems = 16,
  FillAbilityCharge = 17,
  SignalSideWeapons = 18,
  ExtraEnemyTick = 19,
  EnemyManagerMode = 20,
};
ENGINE_ENUM(StatEffectType, None, HealPlayer, GrantGold, FreeRerolls, MoverSpeed, ChargeMarker, DisableCountedItems,
            AddMaxHealth, ChargeMaximum, LevelUpRandomItems, AdvanceSkills, GrantShield, GrantAbilityCharge,
            ResetWeapons, ConvertSlowZones, ReleaseKills, LevelUpAllItems, FillAbilityCharge, SignalSideWeapons,
            ExtraEnemyTick, EnemyManagerMode);

class StatEffect : public RunEffect {
 public:
  StatEffectType type = StatEffectType::None;
  float value = 0.0f;
  float percent = 0.0f;
  int uses = 0;  // remaining triggers; 0 or less = unlimited

  // Performs the action, then counts the use; the last use queues the effect's removal.
  void Trigger() override;
  // Type 4 takes back exactly the mover-speed change of its latest trigger; other types have none.
  void Undo() override;
  RunEffect* CreateCopy() override;
  // Type 1: [value], else [percent], else none; type 11: [tag, value] with a tag, else [value].
  std::optional<std::vector<engine::Boxed>> GetDescriptionArgs(const std::string& rarity_tag) const override;

  static const engine::FieldTable<StatEffect> fields;

 private:
  // The mover-speed changes of type 4, latest last, so that each removal takes back its own.
  // On object memory: a copy's first change is made mid-run.
  engine::detail::ObjectVector<float> mover_changes_;
};

}  // namespace game
