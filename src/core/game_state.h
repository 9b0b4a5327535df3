#pragma once
// The process-wide registry every subsystem reads and writes: tuning defaults, the applied
// settings, the live profile, run state, selections, platform services and the singleton slots
// through which all code reaches the scene's managers. Static only; no instances.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"
#include "src/core/profile_block.h"
#include "src/core/settings_record.h"

namespace engine {
class GameObject;
class Behaviour;
class AudioClip;
}  // namespace engine

namespace game {

class GameManager;
class PoolManager;
class BossController;
class Player;
class SoundPlayer;
class MixerSoundPlayer;
class ScreenSplatPool;
class TutorialPopup;
class MainMenu;
class EnemyManager;
class RarityTable;
class VinylDiscList;
class WeaponStatsTable;
class WeaponClassTable;
class ConstellationTable;
class InventoryItemTable;
class RunItemDataTable;
class EnemyPercentTable;
class StartingPassiveTable;
class WeaponaryTable;
class StageTable;
class CharacterDataTable;
class CharacterItemDataTable;
class StatEffectTable;
class PrestigeDataTable;
class UnlockData;
class OrderedChildList;
class DeviceGlyphRegistry;
class ListenerRegistry;
class LevelPoints;
class TimedEntryList;
class PickupBeaconSpawner;
class DebugMenu;
struct DebugSwitches;
class PlatformService;
class AnalyticsEvents;
class StorageHook;
class RunModifiers;
class NavigationRegistry;
class ErrorLogWriter;
struct SaveData;
struct SaveHeader;
struct VinylDiscData;
struct CarriedEntries;
struct RewardChoices;
struct SpecialAbilityTable;

// One inventory entry; an item id of 0 ends the list.
struct InventoryEntry {
  InventoryItemId item_id = InventoryItemId::None;
  int value = 0;
  int order = 0;  // position in the order in which items were added
  int value_b = 0;
  int value_c = 0;
  int count = 0;  // raised when a stackable item is added again
};

// What a run carries from one stage into the next.
struct RunStats {
  // Level, three component values, stored level-ups, extra lives, experience for the next level,
  // three player values, current experience, health, experience already turned into levels.
  std::array<double, 13> carried_values{};
  bool carried_flag = false;
  std::shared_ptr<CarriedEntries> carried_entries;  // kept by ResetRunStats
  int carried_score = 0;
  std::shared_ptr<RewardChoices> reward_choices;
  int stages_cleared = 0;
  engine::Ref<engine::Object> carried_reference;
  bool run_wrapped = false;
  bool run_flag = false;
};

// Every value GameState holds, with its start-of-process value. GameState's members are references
// into one instance of this record, so GameState::Reset puts all of them back at once.
struct GameStateData {
  static constexpr float kDefaultPlayerTuningValue = 3.2f;
  // --- Tuning defaults ---
  bool default_fullscreen = true;
  bool default_vsync = true;
  int default_quality_level = 0;
  int default_field_of_view = 70;
  float default_weapon_model_value = 0.85f;
  bool default_option_flag_1 = true;
  bool default_option_flag_2 = false;
  bool default_option_flag_3 = false;
  bool default_auto_fire = false;
  bool default_invert_look_vertical = false;
  bool default_option_flag_6 = false;
  float default_look_sensitivity = 0.4f;
  float default_option_value_16 = 0.0f;
  float default_option_value_17 = 0.2f;
  float default_master_volume = 1.0f;
  float default_volume_category1 = 0.4f;
  float default_volume_category2 = 0.4f;
  int default_ui_text_scale = 9;
  int default_ui_text_scale_handheld = 12;
  float default_camera_shake_scale = 1.0f;
  float default_weapon_motion_scale = 1.0f;
  int default_corpses_per_kind = 10;
  int corpses_per_kind_limit = 50;
  float default_option_value_37 = 1.0f;
  int default_option_value_38 = 0;
  float option_value_37_limit = 1.9999f;
  float shared_scale = 3.0f;
  float player_tuning_value = kDefaultPlayerTuningValue;  // the level mover's speed; run start puts it back
  float player_tuning_factor = 0.7f;
  // --- Applied settings ---
  SettingsRecord settings{};
  // --- Profile flags, references and process-lifetime values ---
  bool menu_hint_a = true;
  bool menu_hint_b = true;
  bool curve_effect_enabled = false;
  bool show_tutorials = true;
  bool menu_hint_c = true;
  BoolArray profile_flags_6 = BoolArray(6);
  bool show_reward_popup = true;
  int profile_value_a = 0;
  int runs_started = 0;
  int balance = 0;
  int total_earned = 0;
  int total_spent = 0;
  int summary_total = 0;
  int process_run_count = 0;
  std::vector<int> meta_upgrade_levels;
  std::vector<float> character_times;
  BoolArray meta_upgrade_new = BoolArray(kMetaUpgradeCount);
  std::vector<InventoryEntry> inventory_entries;
  std::vector<int> equipped_items;  // five slots, -1 = empty; empty until a profile sets it
  std::vector<InventoryItemId> run_inventory_items;
  BoolArray achievements_unlocked;
  BoolArray achievement_rewards_claimed;
  BoolArray collection_discovered;
  std::vector<float> mode_progress;
  int highest_mode_reached = 0;
  int stage_selection = 0;
  float play_time_mark = 0;  // a reading of the runtime's real-time clock, which a new runtime starts at 0
  int runs_finished = 0;
  std::string input_scheme_name = "KeyboardMouse";
  int current_stage = 0;
  // Variant A: the mode kind of the card the run was started from, which a level serving several
  // modes plays (0 = none, variant B and runs not started from a card). Not saved.
  int mode_card_kind = 0;
  // A run alternates survival arenas (1-4) and wave arenas (9-12), whose run shop opens after each
  // wave; 1-3 are open to a new profile, the others behind their unlocks. Stage 0 is left out: its
  // key is the stage selection's "none".
  std::array<StageId, 8> stage_ids = {StageId{1}, StageId{9},  StageId{2}, StageId{10},
                                      StageId{3}, StageId{11}, StageId{4}, StageId{12}};
  std::array<EnemyKind, 19> enemy_kind_list = {
      EnemyKind{40}, EnemyKind{41}, EnemyKind{42}, EnemyKind{43}, EnemyKind{44}, EnemyKind{45}, EnemyKind{46},
      EnemyKind{47}, EnemyKind{48}, EnemyKind{49}, EnemyKind{60}, EnemyKind{61}, EnemyKind{62}, EnemyKind{63},
      EnemyKind{64}, EnemyKind{65}, EnemyKind{66}, EnemyKind{67}, EnemyKind{68}};
  const std::vector<VinylDiscData>* music_discs = nullptr;  // shared with the published list
  bool music_player_flag = false;
  int current_music_index = 0;
  bool music_player_choice = false;
  bool music_hud_flag = false;
  std::vector<int> character_states;  // 0 locked, 1 unlocked, 2 owned
  std::vector<int> character_counts;
  RunModifiers* run_modifier_records = nullptr;
  std::shared_ptr<SpecialAbilityTable> run_modifier_list;
  int ability_item = 0;
  int selected_constellation = 0;
  BoolArray constellations_active = BoolArray(kConstellationCount);
  int run_modifier_int = 0;
  // --- Run lifecycle ---
  int runs_since_top_rarity = 0;  // qualifying runs since the last top-rarity roll
  int current_skill_entry = 0;    // index into run_modifier_list of the skill in use
  bool unlock33_armed = false;    // set at run start in game-mode kind 10 with constellation 34
  std::vector<int> listed_inventory_keys;  // inventory keys listed for the inventory screen
  // --- Run carry-over ---
  RunStats run_stats{};
  // --- Live profile block and options ---
  Stats stats{};
  StoredOptions options{};
  // --- Selections and services ---
  int selected_character_id = 6;
  int selected_character = 0;
  int selected_start_index = 14;
  std::array<CharacterItemId, 3> selected_items{};
  std::array<bool, 3> run_flags_3{};
  engine::Ref<engine::GameObject> persistent_holder;
  engine::Ref<PlatformService> platform_services;
  AnalyticsEvents* analytics_sink = nullptr;
  // --- Singleton slots (written by each object when it wakes; may hold a destroyed object) ---
  engine::Ref<GameManager> game_manager;
  engine::Ref<PoolManager> pool_manager;
  engine::Ref<BossController> boss;
  engine::Ref<Player> player;
  engine::Ref<engine::Behaviour> level_behaviour;
  engine::Ref<SoundPlayer> sound_player;
  engine::Ref<MixerSoundPlayer> mixer_sound_player;
  engine::Ref<ScreenSplatPool> image_pool;
  engine::Ref<engine::Behaviour> dev_switches;
  engine::Ref<TutorialPopup> tutorial_popup;
  engine::Ref<MainMenu> main_menu;
  engine::Ref<EnemyManager> enemy_manager;
  engine::Ref<RarityTable> rarity_table;
  engine::Ref<VinylDiscList> music_disc_list;
  engine::Ref<engine::Behaviour> sequence_object;
  engine::Ref<WeaponStatsTable> weapon_stats_table;
  engine::Ref<WeaponClassTable> weapon_class_table;
  engine::Ref<ConstellationTable> constellation_table;
  engine::Ref<InventoryItemTable> inventory_item_table;
  engine::Ref<RunItemDataTable> run_item_table;
  engine::Ref<EnemyPercentTable> enemy_percent_table;
  engine::Ref<StartingPassiveTable> starting_passive_table;
  // Published by the game manager beside the others, for the layers below the scene.
  engine::Ref<WeaponaryTable> weaponary_table;
  engine::Ref<StageTable> stage_table;
  engine::Ref<CharacterDataTable> character_data_table;
  engine::Ref<CharacterItemDataTable> character_item_table;
  engine::Ref<StatEffectTable> stat_effect_table;
  engine::Ref<PrestigeDataTable> prestige_table;
  engine::Ref<UnlockData> unlock_data;
  engine::Ref<OrderedChildList> spawn_point_list;
  engine::Ref<engine::Behaviour> prompt_object;
  engine::Ref<DeviceGlyphRegistry> glyph_registry;
  engine::Ref<engine::Behaviour> stat_helper;
  engine::Ref<ListenerRegistry> listener_registry;
  engine::Ref<LevelPoints> level_points;
  engine::Ref<TimedEntryList> timed_entry_list;
  engine::Ref<PickupBeaconSpawner> pickup_beacons;  // the level's beacon spawner; its canvas scales the screen markers
  engine::Ref<engine::Behaviour> allied_unit;
  engine::Ref<NavigationRegistry> navigation_registry;
  engine::Ref<engine::Object> modifier_entry_list;
  std::string current_entry_name;
  engine::Ref<engine::GameObject> main_menu_object;
  engine::Ref<DebugMenu> debug_menu;  // the developer panel of a run scene, when it has one
  DebugSwitches* debug_switches = nullptr;  // that panel's switches, read by gameplay (the showcase start sets two)
  // --- Start-up flags ---
  bool platform_hook_done = false;
  bool settings_loaded_once = false;
  bool profile_loaded_once = false;
  // --- Storage hand-off ---
  std::shared_ptr<SaveData> last_built_profile;
  engine::Ref<StorageHook> storage_hook;
  // --- Main menu: one-shot flags of the menu pages (not saved) and the error-log slot ---
  bool menu_notice_pending = false;
  bool achievements_badge_pending = false;
  bool upgrades_badge_pending = false;
  bool character_badge_pending = false;
  int last_seen_build = 0;  // build number of the last news popup closed
  engine::Ref<ErrorLogWriter> error_log_writer;
  // --- Fire controls ---
  bool manual_fire = false;  // the fire action fires instead of automatic fire
  // --- Save files, settings and profile (defined in src/profile) ---
  // --- Enemy simulation ---
  bool part_boss_defeated = false;  // the multi-part boss was beaten before
  float advance_rate = 3.0f;        // progress per second a corridor spawner adds while the player stands
};

class GameState {
 public:
  // The one instance behind the references below.
  static GameStateData& Data();
  // Puts every value of GameState and SaveRequests back to its start-of-process value; part of
  // ResetProcessState (src/core/process_state.h), which each runtime, the runner and the tests run.
  static void Reset();

  // --- Tuning defaults ---
  static inline bool& default_fullscreen = Data().default_fullscreen;
  static inline bool& default_vsync = Data().default_vsync;
  static inline int& default_quality_level = Data().default_quality_level;
  static inline int& default_field_of_view = Data().default_field_of_view;
  static inline float& default_weapon_model_value = Data().default_weapon_model_value;
  static inline bool& default_option_flag_1 = Data().default_option_flag_1;
  static inline bool& default_option_flag_2 = Data().default_option_flag_2;
  static inline bool& default_option_flag_3 = Data().default_option_flag_3;
  static inline bool& default_auto_fire = Data().default_auto_fire;
  static inline bool& default_invert_look_vertical = Data().default_invert_look_vertical;
  static inline bool& default_option_flag_6 = Data().default_option_flag_6;
  static inline float& default_look_sensitivity = Data().default_look_sensitivity;
  static inline float& default_option_value_16 = Data().default_option_value_16;
  static inline float& default_option_value_17 = Data().default_option_value_17;
  static inline float& default_master_volume = Data().default_master_volume;
  static inline float& default_volume_category1 = Data().default_volume_category1;
  static inline float& default_volume_category2 = Data().default_volume_category2;
  static inline int& default_ui_text_scale = Data().default_ui_text_scale;
  static inline int& default_ui_text_scale_handheld = Data().default_ui_text_scale_handheld;
  static inline float& default_camera_shake_scale = Data().default_camera_shake_scale;
  static inline float& default_weapon_motion_scale = Data().default_weapon_motion_scale;
  static inline int& default_corpses_per_kind = Data().default_corpses_per_kind;
  static inline int& corpses_per_kind_limit = Data().corpses_per_kind_limit;
  static inline float& default_option_value_37 = Data().default_option_value_37;
  static inline int& default_option_value_38 = Data().default_option_value_38;
  static inline float& option_value_37_limit = Data().option_value_37_limit;
  static inline float& shared_scale = Data().shared_scale;
  static inline float& player_tuning_value = Data().player_tuning_value;
  static inline float& player_tuning_factor = Data().player_tuning_factor;

  // --- Applied settings ---
  static inline SettingsRecord& settings = Data().settings;

  // --- Profile flags, references and process-lifetime values ---
  static inline bool& menu_hint_a = Data().menu_hint_a;
  static inline bool& menu_hint_b = Data().menu_hint_b;
  static inline bool& curve_effect_enabled = Data().curve_effect_enabled;
  static inline bool& show_tutorials = Data().show_tutorials;
  static inline bool& menu_hint_c = Data().menu_hint_c;
  static inline BoolArray& profile_flags_6 = Data().profile_flags_6;
  static inline bool& show_reward_popup = Data().show_reward_popup;
  static inline int& profile_value_a = Data().profile_value_a;
  static inline int& runs_started = Data().runs_started;
  static inline int& balance = Data().balance;
  static inline int& total_earned = Data().total_earned;
  static inline int& total_spent = Data().total_spent;
  static inline int& summary_total = Data().summary_total;
  static inline int& process_run_count = Data().process_run_count;
  static inline std::vector<int>& meta_upgrade_levels = Data().meta_upgrade_levels;
  static inline std::vector<float>& character_times = Data().character_times;
  static inline BoolArray& meta_upgrade_new = Data().meta_upgrade_new;
  static inline std::vector<InventoryEntry>& inventory_entries = Data().inventory_entries;
  static inline std::vector<int>& equipped_items = Data().equipped_items;
  static inline std::vector<InventoryItemId>& run_inventory_items = Data().run_inventory_items;
  static inline BoolArray& achievements_unlocked = Data().achievements_unlocked;
  static inline BoolArray& achievement_rewards_claimed = Data().achievement_rewards_claimed;
  static inline BoolArray& collection_discovered = Data().collection_discovered;
  static inline std::vector<float>& mode_progress = Data().mode_progress;
  static inline int& highest_mode_reached = Data().highest_mode_reached;
  static inline int& stage_selection = Data().stage_selection;
  static inline float& play_time_mark = Data().play_time_mark;
  static inline int& runs_finished = Data().runs_finished;
  static inline std::string& input_scheme_name = Data().input_scheme_name;
  static inline int& current_stage = Data().current_stage;
  static inline int& mode_card_kind = Data().mode_card_kind;
  static inline std::array<StageId, 8>& stage_ids = Data().stage_ids;
  static inline std::array<EnemyKind, 19>& enemy_kind_list = Data().enemy_kind_list;
  static inline const std::vector<VinylDiscData>*& music_discs = Data().music_discs;
  static inline bool& music_player_flag = Data().music_player_flag;
  static inline int& current_music_index = Data().current_music_index;
  static inline bool& music_player_choice = Data().music_player_choice;
  static inline bool& music_hud_flag = Data().music_hud_flag;
  static inline std::vector<int>& character_states = Data().character_states;
  static inline std::vector<int>& character_counts = Data().character_counts;
  static inline RunModifiers*& run_modifier_records = Data().run_modifier_records;
  static inline std::shared_ptr<SpecialAbilityTable>& run_modifier_list = Data().run_modifier_list;
  static inline int& ability_item = Data().ability_item;
  static inline int& selected_constellation = Data().selected_constellation;
  static inline BoolArray& constellations_active = Data().constellations_active;
  static inline int& run_modifier_int = Data().run_modifier_int;

  // --- Run lifecycle ---
  static inline int& runs_since_top_rarity = Data().runs_since_top_rarity;
  static inline int& current_skill_entry = Data().current_skill_entry;
  static inline bool& unlock33_armed = Data().unlock33_armed;
  static inline std::vector<int>& listed_inventory_keys = Data().listed_inventory_keys;

  // --- Run carry-over ---
  static inline RunStats& run_stats = Data().run_stats;

  // --- Live profile block and options ---
  static inline Stats& stats = Data().stats;
  static inline StoredOptions& options = Data().options;

  // --- Selections and services ---
  static inline int& selected_character_id = Data().selected_character_id;
  static inline int& selected_character = Data().selected_character;
  static inline int& selected_start_index = Data().selected_start_index;
  static inline std::array<CharacterItemId, 3>& selected_items = Data().selected_items;
  static inline std::array<bool, 3>& run_flags_3 = Data().run_flags_3;
  static inline engine::Ref<engine::GameObject>& persistent_holder = Data().persistent_holder;
  static inline engine::Ref<PlatformService>& platform_services = Data().platform_services;
  static inline AnalyticsEvents*& analytics_sink = Data().analytics_sink;

  // --- Singleton slots (written by each object when it wakes; may hold a destroyed object) ---
  static inline engine::Ref<GameManager>& game_manager = Data().game_manager;
  static inline engine::Ref<PoolManager>& pool_manager = Data().pool_manager;
  static inline engine::Ref<BossController>& boss = Data().boss;
  static inline engine::Ref<Player>& player = Data().player;
  static inline engine::Ref<engine::Behaviour>& level_behaviour = Data().level_behaviour;
  static inline engine::Ref<SoundPlayer>& sound_player = Data().sound_player;
  static inline engine::Ref<MixerSoundPlayer>& mixer_sound_player = Data().mixer_sound_player;
  static inline engine::Ref<ScreenSplatPool>& image_pool = Data().image_pool;
  static inline engine::Ref<engine::Behaviour>& dev_switches = Data().dev_switches;
  static inline engine::Ref<TutorialPopup>& tutorial_popup = Data().tutorial_popup;
  static inline engine::Ref<MainMenu>& main_menu = Data().main_menu;
  static inline engine::Ref<EnemyManager>& enemy_manager = Data().enemy_manager;
  static inline engine::Ref<RarityTable>& rarity_table = Data().rarity_table;
  static inline engine::Ref<VinylDiscList>& music_disc_list = Data().music_disc_list;
  static inline engine::Ref<engine::Behaviour>& sequence_object = Data().sequence_object;
  static inline engine::Ref<WeaponStatsTable>& weapon_stats_table = Data().weapon_stats_table;
  static inline engine::Ref<WeaponClassTable>& weapon_class_table = Data().weapon_class_table;
  static inline engine::Ref<ConstellationTable>& constellation_table = Data().constellation_table;
  static inline engine::Ref<InventoryItemTable>& inventory_item_table = Data().inventory_item_table;
  static inline engine::Ref<RunItemDataTable>& run_item_table = Data().run_item_table;
  static inline engine::Ref<EnemyPercentTable>& enemy_percent_table = Data().enemy_percent_table;
  static inline engine::Ref<StartingPassiveTable>& starting_passive_table = Data().starting_passive_table;
  // Published by the game manager beside the others, for the layers below the scene.
  static inline engine::Ref<WeaponaryTable>& weaponary_table = Data().weaponary_table;
  static inline engine::Ref<StageTable>& stage_table = Data().stage_table;
  static inline engine::Ref<CharacterDataTable>& character_data_table = Data().character_data_table;
  static inline engine::Ref<CharacterItemDataTable>& character_item_table = Data().character_item_table;
  static inline engine::Ref<StatEffectTable>& stat_effect_table = Data().stat_effect_table;
  static inline engine::Ref<PrestigeDataTable>& prestige_table = Data().prestige_table;
  static inline engine::Ref<UnlockData>& unlock_data = Data().unlock_data;
  static inline engine::Ref<OrderedChildList>& spawn_point_list = Data().spawn_point_list;
  static inline engine::Ref<engine::Behaviour>& prompt_object = Data().prompt_object;
  static inline engine::Ref<DeviceGlyphRegistry>& glyph_registry = Data().glyph_registry;
  static inline engine::Ref<engine::Behaviour>& stat_helper = Data().stat_helper;
  static inline engine::Ref<ListenerRegistry>& listener_registry = Data().listener_registry;
  static inline engine::Ref<LevelPoints>& level_points = Data().level_points;
  static inline engine::Ref<TimedEntryList>& timed_entry_list = Data().timed_entry_list;
  static inline engine::Ref<PickupBeaconSpawner>& pickup_beacons = Data().pickup_beacons;
  static inline engine::Ref<engine::Behaviour>& allied_unit = Data().allied_unit;
  static inline engine::Ref<NavigationRegistry>& navigation_registry = Data().navigation_registry;
  static inline engine::Ref<engine::Object>& modifier_entry_list = Data().modifier_entry_list;
  static inline std::string& current_entry_name = Data().current_entry_name;
  static inline engine::Ref<engine::GameObject>& main_menu_object = Data().main_menu_object;
  static inline engine::Ref<DebugMenu>& debug_menu = Data().debug_menu;
  static inline DebugSwitches*& debug_switches = Data().debug_switches;

  // --- Start-up flags ---
  static inline bool& platform_hook_done = Data().platform_hook_done;
  static inline bool& settings_loaded_once = Data().settings_loaded_once;
  static inline bool& profile_loaded_once = Data().profile_loaded_once;

  // --- Storage hand-off ---
  static inline std::shared_ptr<SaveData>& last_built_profile = Data().last_built_profile;
  static inline engine::Ref<StorageHook>& storage_hook = Data().storage_hook;
  // --- Enemy simulation ---
  static inline bool& part_boss_defeated = Data().part_boss_defeated;
  static inline float& advance_rate = Data().advance_rate;

  // --- Main menu: one-shot flags of the menu pages (not saved) and the error-log slot ---
  static inline bool& menu_notice_pending = Data().menu_notice_pending;
  static inline bool& achievements_badge_pending = Data().achievements_badge_pending;
  static inline bool& upgrades_badge_pending = Data().upgrades_badge_pending;
  static inline bool& character_badge_pending = Data().character_badge_pending;
  static inline int& last_seen_build = Data().last_seen_build;
  static inline engine::Ref<ErrorLogWriter>& error_log_writer = Data().error_log_writer;
  // Draws a music disc other than `current` (at most 20 redraws), makes its clip the run music's
  // first clip and remembers it in current_music_index; nothing without discs or a mixer player.
  static void PickDifferentRandomIndex(int current);
  // Puts `clip` first in the named sound's clips, in the mixer player's table and in the sound
  // player's own one (both play the same entry); false when neither player has the sound.
  static bool SetFirstMusicClip(const std::string& sound_name, engine::Ref<engine::AudioClip> clip);
  // --- Fire controls ---
  static inline bool& manual_fire = Data().manual_fire;
  // --- The arena: the finale kinds of level type 7, constant for the process ---
  // Group steps use the first 17; the level-type-7 finale spawns each of them.
  static constexpr std::array<int, 19> finale_kinds{31, 32, 33, 34, 51, 52, 53, 54, 55, 56,
                                                    69, 70, 89, 91, 98, 127, 130, 35, 47};

  // In a level the level's enemy manager decides; in menus the stored variant word does.
  static bool IsVariantB();
  // Clears the run carry-over block except carried_entries.
  static void ResetRunStats();
  static int GetModeTarget(bool large);
  static std::string GetVersionString();
  static int CountActiveConstellations();
  // The number of constellations in force in the run.
  static int GetRunModifierInt() { return run_modifier_int; }
  // False outside variant B.
  static bool IsConstellationActive(int index);
  // Keeps balance at 0 or above and the earned/spent totals.
  static void AddBalance(int amount);

  // Experience needed for the next profile level (A) or the selected character's level (B).
  static float GetLevelRequirement();
  static void AddUpgradePoints(int amount);
  // Raises a locked character (0) to unlocked (1); other states stay.
  static void UnlockCharacter(int character_id);
  // Turns collected experience into profile levels (A) or the selected character's levels (B).
  static void ApplyLevelUps(bool no_points);
  // Records a weapon of weapon class 4 once in the profile's weapon record (at most 79).
  static void RecordWeaponSeen(int weapon_id);
  // True when some listed achievement is unlocked and its reward not claimed.
  static bool HasUnclaimedAchievementReward();
  // 1 + 0.25 x the rebirth upgrade's level: the factor on a run's profile experience.
  static float GetUpgrade19Factor();
  static void StoreOptionsForMode();
  static void RestoreOptionsForMode();
  static void ResetVariantBOptions();

  static CharacterProgress GetCharacterProgress(int row);
  static void AddCharacterCurrency(int row, int amount);
  static void SpendCharacterCurrency(int row, int amount);
  static void SetCharacterCurrency(int row, int value);
  static void AddCharacterPoints(int row, int amount);
  static void SpendCharacterPoints(int row, int amount);
  static void SetCharacterPoints(int row, int value);
  static void SetCharacterWeaponState(int row, int weapon_id, int value);

  // True when a handheld platform is reported (picks the larger default text scale).
  static bool IsHandheld();

  // --- Save files, settings and profile (defined in src/profile) ---
  // Highest slot number among the save files in the data folder; -1 when there is none.
  static int FindHighestSaveSlot();
  // Length of a file in bytes; 0 when it does not exist.
  static int64_t GetFileLength(const std::string& path);
  // Tells the user and moves the file to its damaged name; a missing file is no error.
  static void MoveDamagedFile(const std::string& path);
  // Deletes the slot-0 save file.
  static void DeleteDefaultSlotFile();
  static void ResetSettingsRecord();
  // Makes a loaded record live, with the migrations of older versions; asks for a profile reload.
  static void ApplySettingsRecord(const SettingsRecord& record);
  static void SyncOptionsFromSettings();
  static void CopyOptionsToSettings();
  // Reads the settings file; defaults replace a missing or damaged one (kept when keep_if_missing).
  static void ReadSettings(bool keep_if_missing);
  // Writes the settings file; false when the write failed (the previous file is kept).
  static bool SaveSettings();
  static void RememberSlotForMode();
  // Writes the slot's profile and header (negative slot: the current one); false when a write failed.
  static bool SaveGame(int slot);
  // The profile record of the live state; also writes the settings file and reports totals.
  static std::shared_ptr<SaveData> BuildSaveData();
  // The same profile record written over `into` (whose storage is reused), with the same effects.
  static void FillSaveData(SaveData& into);
  // The slot's header; null when there is none or it is unreadable (moved aside).
  static std::shared_ptr<SaveHeader> LoadSaveHeader(int slot);
  static bool WriteSaveHeader(int slot, const SaveHeader& header);
  // Makes `slot` current and loads its profile, or creates and saves one of `variant`.
  static void LoadGame(int slot, int variant);
  // Copies a loaded record into the live state with repairs and migrations; null or a record that
  // cannot be applied moves its file aside and starts the slot afresh.
  static void ApplyLoadedSave(const std::shared_ptr<SaveData>& data);
  // Fills the live state with a fresh profile of `variant`.
  static void NewSaveData(int slot, int variant);
  // Start-up: engine hook run before the first scene wakes.
  static void Bootstrap();
  static void AttachStorageHook();
  static void LoadSettingsOnce();
  static void LoadProfileOnce();
  // Remembers the slot for the variant and loads the variant's scene.
  static void LoadModeScene();
  static void PushDisplaySettings();
  static void PushProfile();
};

// Request flags that SaveRequests.Process carries out.
// The request flags of SaveRequests, with their start-of-process values.
struct SaveRequestsData {
  bool settings_load_done = false;
  bool profile_reload_requested = false;
  bool scene_change_requested = false;
  bool mode_scene_requested = false;
  bool settings_load_pending = true;
};

class SaveRequests {
 public:
  static SaveRequestsData& Data();

  static inline bool& settings_load_done = Data().settings_load_done;
  static inline bool& profile_reload_requested = Data().profile_reload_requested;
  static inline bool& scene_change_requested = Data().scene_change_requested;
  static inline bool& mode_scene_requested = Data().mode_scene_requested;
  static inline bool& settings_load_pending = Data().settings_load_pending;

  static void RequestProfileReload() { profile_reload_requested = true; }
  static void RequestSceneChange() { scene_change_requested = true; }
  static void RequestModeScene() { mode_scene_requested = true; }
  // Engine start-up hook: attaches the storage hook.
  static void EnsureStorageHook();
  // Engine start-up hook after the first scene: carries out the pending requests.
  static void Process();
};

}  // namespace game
