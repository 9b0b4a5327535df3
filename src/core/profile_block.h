#pragma once
// The profile block: everything a save slot remembers, kept live in GameState and copied whole
// into the save file (member order is the file's order).
#include <cstdint>
#include <vector>

#include "src/core/ids.h"

namespace game {

using BoolArray = std::vector<bool>;

// The options of one game variant; GameState.options is the live copy.
struct StoredOptions {
  bool invert_look_vertical = false;
  bool option_flag_1 = false;
  bool option_flag_2 = false;
  bool option_flag_3 = false;
  bool auto_fire = false;
  bool vsync = false;
  bool option_flag_6 = false;  // extra lives
  bool option_flag_7 = false;
  bool option_flag_8 = false;
  bool ui_text_scale_chosen = false;
  bool option_flag_10 = false;
  bool hud_layout_option = false;
  bool fullscreen = false;
  bool crosshair_pulse = false;
  bool confine_cursor = false;
  float look_sensitivity = 0;
  float option_value_16 = 0;
  float option_value_17 = 0;
  float option_value_18 = 0;
  float weapon_model_value_c = 0;
  float weapon_model_value_a = 0;
  float weapon_model_value_b = 0;
  float weapon_motion_scale = 0;
  float camera_shake_scale = 0;
  float master_volume = 0;
  float volume_category2 = 0;
  float volume_category1 = 0;
  int field_of_view = 0;
  int quality_level = 0;
  int ui_text_scale = 0;
  int resolution_index = 0;
  bool option_flag_31 = false;
  int option_value_32 = 0;
  int option_value_33 = 0;
  float option_value_34 = 0;
  int option_value_35 = 0;
  int option_value_36 = 0;
  float option_value_37 = 0;
  int option_value_38 = 0;
  int option_value_39 = 0;
  int corpses_per_kind = 0;
  int language = 0;  // GameLanguage
  bool option_flag_42 = false;
  bool option_flag_43 = false;
  int option_value_44 = 0;

  // The defaults the new-profile routine writes into each variant's copy; `handheld` picks the
  // larger text scale.
  static StoredOptions DefaultsA(bool handheld);
  static StoredOptions DefaultsB(bool handheld);
};

// One progress row per character kind (variant B levels each character on its own).
struct CharacterProgress {
  int currency = 0;
  int points = 0;
  int level = 0;
  float experience = 0;
  int levels_gained = 0;
  int extra_value = 0;
  std::vector<WeaponStateValue> weapon_states;
};

struct Arena_Stats {
  BoolArray content_unlocked;                      // one flag per unlock id
  std::vector<UnlockId> achievement_popups_to_show;  // unlocks granted and not yet shown
  int arena_stat_02 = 0;
  int arena_stat_03 = 0;
  int arena_stat_04 = 0;
  int arena_stat_05 = 0;
  int arena_stat_06 = 0;
  int arena_stat_07 = 0;
  int arena_stat_08 = 0;
  int arena_stat_09 = 0;
  int arena_stat_10 = 0;
  int arena_stat_11 = 0;
  int arena_stat_12 = 0;
  int arena_stat_13 = 0;
  int arena_stat_14 = 0;
  int arena_stat_15 = 0;
  int arena_stat_16 = 0;
  int arena_stat_17 = 0;
  int arena_stat_18 = 0;
  int arena_stat_19 = 0;
  int arena_stat_20 = 0;
  int arena_stat_21 = 0;
  int arena_stat_22 = 0;
  int arena_stat_23 = 0;
  int arena_stat_24 = 0;
  int arena_stat_25 = 0;
  int variant_value_a = 0;
  int variant_value_b = 0;
  std::vector<int> mode_counts_a;
  std::vector<int> mode_counts_b;
  std::vector<int> upgrade_card_values;
  std::vector<CharacterProgress> character_rows;  // one per CharacterKind
};

struct Stats {
  int profile_marker = 0;
  int stat_01 = 0;
  float total_healed = 0;
  int critical_hits = 0;
  int collection_count = 0;
  int stat_05 = 0;  // character ids with at least 900 s of play time
  int stat_06 = 0;  // character ids with at least 1800 s of play time
  float total_play_time = 0;
  int choice_bonus_a = 0;
  int choice_bonus_b = 0;
  int choice_bonus_c = 0;
  std::vector<BoolArray> constellations_per_level;
  BoolArray seen_items;
  BoolArray seen_enemies;
  BoolArray seen_weapons;
  BoolArray seen_constellations;
  int stat_16 = 0;
  int stat_17 = 0;
  int stat_18 = 0;
  int stat_19 = 0;
  int stat_20 = 0;
  int stat_21 = 0;
  int stat_22 = 0;
  int stat_23 = 0;
  int stat_24 = 0;
  int stat_25 = 0;
  std::vector<int> kills_by_kind;
  std::vector<int> stage_counts;  // best run value per game-mode kind
  BoolArray stages_unlocked;
  int stat_29 = 0;
  int level_points = 0;
  int profile_level = 0;
  float profile_experience = 0;
  int levels_gained = 0;
  int stat_34 = 0;
  std::vector<int> character_values;
  // The profile's boss kills, which are variant A's character points: each boss killed earns one
  // and buying a character spends one.
  int stat_36 = 0;
  int stat_37 = 0;  // gold the next run starts with (bought in the menu), cleared by that start
  int stat_38 = 0;
  bool first_launch_a = false;
  bool first_launch_b = false;
  bool first_launch_c = false;
  StoredOptions options_variant_b;
  StoredOptions options_variant_a;
  bool variant_options_ready = false;
  int game_variant = 0;  // 0 = A, 1 = B
  Arena_Stats arena;
  int upgrade_points = 0;
  std::vector<int> item_levels;
  int saved_selected_character = 0;
  int saved_selected_start_index = 0;
  std::vector<CharacterItemId> saved_selected_items;
  BoolArray saved_constellations_active;
  bool saved_music_player_choice = false;
  int saved_stage_selection = 0;
  int stat_55 = 0;
  int stat_56 = 0;
  int stat_57 = 0;
  int stat_58 = 0;
  float stat_59 = 0;
  float stat_60 = 0;
  std::vector<int> kinds_killed;
  std::vector<int> weapon_counts;
  std::vector<WeaponId> recorded_weapons;
  int recorded_weapon_count = 0;
  int stat_65 = 0;
  float stat_66 = 0;
  int stat_67 = 0;
  int stat_68 = 0;
  float stat_69 = 0;
  int stat_70 = 0;
  int stat_71 = 0;
};

}  // namespace game
