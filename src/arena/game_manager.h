#pragma once
// The scene's game manager: holds every data table and publishes them into GameState when it
// wakes, names the scene's game mode and runs its rules (progress, escalation, victory, effect
// throttling); the rules that need no scene are its ModeRules base.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector2.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "src/arena/ordered_child_list.h"
#include "src/arena/player_sequence_object.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/mode_rules.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/enemy_spawn_trigger.h"
#include "src/profile/unlock_registry.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/screen_splat_pool.h"

namespace game {

// What the progress of a mode is computed from: the player's progress value and run time, the
// boss's health and the objective's value.
struct ModeProgressInputs {
  float player_progress = 0.0f;
  bool boss_active = false;
  float boss_health = 0.0f;
  float boss_max_health = 0.0f;
  float objective_current = 0.0f;
  float objective_max = 0.0f;
  int run_seconds = 0;
};

// An entry of the collectible hunts' table: how many items a hunt shows, and the track that plays
// once they are all found.
struct HuntSet {
  engine::Ref<engine::Object> reference;  // held, not read
  engine::Ref<engine::AudioClip> reward_clip;
  int item_count = 0;

  static const engine::FieldTable<HuntSet> fields;
};

class Enemy;
class PartBossGroup;
class Player;

class GameManager : public GameManagerView, public ModeRules {
 public:
  // The fields and calls the combat folders use are GameManagerView's (src/scene/game_manager_view.h).
  float interval_divisor = 1.3f;  // each escalation level divides the spawn delays by it
  engine::Ref<engine::GameObject> rear_marker;
  std::vector<engine::Ref<EnemySpawnTrigger>> wave_entries;  // re-armed at each escalation level
  engine::Ref<WeaponStatsTable> weapon_stats_table;
  engine::Ref<WeaponClassTable> weapon_class_table;
  engine::Ref<StartingPassiveTable> starting_passive_table;
  engine::Ref<ConstellationTable> constellation_table;
  engine::Ref<EnemyPercentTable> enemy_percent_table;
  engine::Ref<InventoryItemTable> inventory_item_table;
  engine::Ref<BestiaryTable> bestiary_table;
  engine::Ref<RarityTable> rarity_table;
  engine::Ref<RunItemDataTable> run_item_table;
  engine::Ref<VinylDiscList> music_disc_list;
  std::vector<HuntSet> hunt_table;  // drawn from by a scene's collectible hunt
  engine::Ref<VinylDiscList> random_disc_list;
  engine::Ref<StageTable> stage_table;
  engine::Ref<PrestigeDataTable> prestige_table;
  engine::Ref<CharacterDataTable> character_data_table;
  engine::Ref<CharacterItemDataTable> character_item_table;
  engine::Ref<StatEffectTable> stat_effect_table;
  engine::Ref<IconTable> icon_table;  // for the HUD and the content check; not published
  engine::Ref<UnlockData> unlock_data;
  engine::Ref<engine::Object> modifier_entry_list;
  std::string current_entry_name;
  std::array<engine::Ref<engine::Material>, 3> option_materials{};
  float victory_delay = 2.0f;
  float progress_target = 2665.0f;  // player progress that counts as 100 % on modes 3, 5, 6, 8
  int completion_achievement = 53;
  engine::Ref<SequenceGate> sequence_gate;
  engine::Ref<ScreenSplatPool> splat_pool;
  int distance_limit = 0;
  float motion_scale = 1.0f;
  engine::Vector2 spawn_offset{0, 0};
  engine::Ref<BossController> boss;  // modes 3 and 6
  engine::Ref<engine::GameObject> front_marker;
  engine::Ref<engine::GameObject> hud_object;
  // What the developer panel puts beside the pooled object it calls up ahead of the player.
  engine::Ref<engine::GameObject> debug_spawn_prefab;
  engine::Ref<OrderedChildList> sequence_list;
  engine::Ref<PlayerSequenceObject> sequence_object;
  engine::Ref<Player> player;  // the scene's player; GameState.player when unset
  engine::Ref<Enemy> objective;          // the objective of modes 5 and 8: its health is the current value
  bool objective_done_9 = false;
  bool objective_done = false;
  engine::Ref<engine::Object> counter_asset;  // handed to the weapons' ammunition counters
  // Cameras found in the scene at start; the post-processing volume beside each follows the stored
  // display option.
  std::vector<engine::Ref<engine::Camera>> toggled_components;
  // --- Runner modes: the distance follower (the level mover is the view's) ---
  engine::Ref<engine::Transform> follower;  // follows the player's forward progress
  int lead_distance = 0;                    // how far the player may run ahead of the mover; 0 = 50
  engine::Ref<engine::Transform> follower_anchor;  // the follower never passes its z
  float self_damage_amount = 0.0f;  // the damage of the player's first side contact with a push wall
  float cart_speed = 0.0f;  // units per second of the rail levels' cart; the boss gate stops it
  // The other mode kinds this level is played in: a run started from one of their mode cards plays
  // that mode here (the harder twin of a level shares its scene).
  std::vector<int> mode_kinds;

  void Awake() override;
  void Start() override;
  void Update() override;
  // The mode the run plays: the started card's kind when this level serves it, else the scene's.
  void TakeCardMode();
  // Switches the companion volume of every toggled camera on or off.
  void SetListValue(bool value);
  void NotifyChargeObject() override;
  void ArmChargeObject() override;
  int LiveEnemyCount() const override;
  void TryTriggerSequence();
  // Modes 5 and 8: once the objective formation is down, the corridor closes and its exit is armed.
  void CloseClearedCorridor();
  // Back from the boss fight into the run: the boss's arena, the HUD and healing come back, splats
  // cover the screen.
  void ResetModeObjects();

  // Copies the table references into the GameState slots (a missing one empties its slot).
  void Publish();

  // The tutorial's stage in both variants: only variant B's stage list holds a stage keyed 2 (its
  // training ground); no variant-A mode card plays mode 2.
  bool IsModeTwo() const { return Mode() == 2; }
  // The chase, track and objective rules belong to variant A's levels: variant B's survival arenas
  // carry the same numbers as their stage keys and play none of them.
  bool IsModeThreeOrSix() const { return IsVariantAMode(3, 6); }
  bool IsModeFourOrSeven() const { return IsVariantAMode(4, 7); }
  bool IsModeFiveOrEight() const { return IsVariantAMode(5, 8); }
  bool IsVariantAMode(int mode_a, int mode_b) const { return !GameState::IsVariantB() && (Mode() == mode_a || Mode() == mode_b); }

  // The mode's progress in percent (0..100), from the player, the boss and the objective.
  float GetModeProgress() const;
  // What the progress is computed from, read from the scene.
  ModeProgressInputs ReadProgressInputs() const;
  static float ComputeModeProgress(int mode, float progress_target, bool objective_done_9, bool objective_done,
                                   const ModeProgressInputs& in);
  // Stores a better progress into GameState.mode_progress at the mode's order.
  void RecordBestProgress() const;
  void RaiseHighestMode() const;
  void AdvanceModeLevel() override;
  // A spawn delay after one escalation level: divided by the divisor, never below 0.01.
  static float ScaledSpawnDelay(float delay, float divisor);
  void BeginVictory() override;
  // Whether the countdown ran out this frame (the player then ends the run as completed).
  bool victory_reached() const { return victory_reached_; }

  // "content: N weapons, N characters, N items, N enemies, N stages" of the published game manager.
  static std::string LoadedContentLine();
  // Every table of this manager checked for content faults; each error names file and entry.
  std::vector<std::string> ValidateTables() const;

  static const engine::FieldTable<GameManager> fields;

 private:
  // The HUD's level counter shows the escalation level.
  void ShowLevelCounter() const;
  Player* ScenePlayer() const;
  int Mode() const { return static_cast<int>(mode); }
  bool victory_reached_ = false;
};

}  // namespace game
