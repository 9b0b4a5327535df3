#pragma once
// What the combat folders (weapons, enemies) and the scene's effect pool read and ask of the scene's
// game manager (src/arena/game_manager.h), which sits above them with the arena: the mode and its
// escalation, the tables and prefabs handed to them, the effect throttle and the boss stages' calls.
// The game manager is this view; Current() is the one GameState.game_manager holds.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "src/core/character_tables.h"
#include "src/core/ids.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"

namespace game {

class DamageNumber;
class Enemy;
class PartBossGroup;

class GameManagerView : public engine::Behaviour {
 public:
  // The mode is a StageId: game mode, game-mode kind, stage, stage-unlock index and leaderboard
  // index are one number space.
  bool enemy_update_flag = false;
  StageId mode = StageId{0};
  engine::Ref<EnemyAttributesTable> enemy_attributes_table;
  bool escalating = false;
  int level = 1;
  engine::Ref<WeaponaryTable> weaponary_table;
  engine::Ref<WeaponItemTable> weapon_item_table;
  engine::Ref<engine::GameObject> spawner_prefab;  // carries a PooledSpawner; made when a scene has none
  engine::Ref<DamageNumber> damage_number_prefab;
  // The level object's enemies: the death of kind 8 puts every one of them out of action.
  std::vector<engine::Ref<Enemy>> level_object_enemies;
  float health_multiplier = 1.0f;
  float damage_multiplier = 1.0f;
  float victory_countdown = 0.0f;
  engine::Ref<engine::GameObject> health_gauge_prefab;  // the enemies' floating health gauge
  // --- The weapons' ammunition counters' materials (the main groups' view models wear them in
  //     their second slot) ---
  engine::Ref<engine::Material> counter_material;         // the counter body's normal look
  engine::Ref<engine::Material> counter_reload_material;  // its look while reloading
  engine::Ref<engine::Material> counter_glow_material;    // copied into each counter's ready glow
  // The runner modes' level mover: it carries the player, and is the trailing wall's anchor
  // (enemies 30 units behind it are carried forward).
  engine::Ref<engine::Transform> mover;
  engine::Ref<PartBossGroup> part_boss_group;  // placed by the kind-10 spawn, refreshed by hits

  // Boss-stage hooks; nothing happens outside modes 3 and 6.
  virtual void NotifyChargeObject() = 0;
  virtual void ArmChargeObject() = 0;
  // Next escalation level: level + 1, spawns no longer blocked, multipliers doubled, markers moved
  // to the player's depth.
  virtual void AdvanceModeLevel() = 0;
  // The level is won: the player takes no more hits and the end countdown starts.
  virtual void BeginVictory() = 0;
  // The scene's live enemies, which the throttle rolls read.
  virtual int LiveEnemyCount() const = 0;

  // The throttle rolls: true means skip the effect. Never skip outside escalation mode.
  static bool RollEffectSkip();
  static bool RollImpactSkip();
  static bool RollEffectSkipFor(const GameManagerView& manager);
  static bool RollNamedEffectSkip(const GameManagerView& manager, std::string_view name);
  // The thresholds the rolls compare the random value with.
  static float EffectSkipThreshold(int alive);
  static float ImpactSkipThreshold(int alive);
  static float EffectSkipForThreshold(int alive, int level);
  static float NamedEffectSkipThreshold(int alive, int level);
  // The eight pooled effects RollNamedEffectSkip throttles.
  static const std::array<std::string_view, 8>& ThrottledEffectNames();

  // The scene's game manager (GameState.game_manager), or null; the arena installs the lookup.
  static inline GameManagerView* (*current)() = nullptr;
  static GameManagerView* Current() { return current != nullptr ? current() : nullptr; }
};

}  // namespace game
