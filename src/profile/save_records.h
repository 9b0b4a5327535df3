#pragma once
// The root records of the three file kinds. Member order is the file's order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/nrbf.h"
#include "src/core/game_state.h"
#include "src/core/profile_block.h"
#include "src/core/settings_record.h"

namespace game {

// Root of the settings file.
struct SettingsFile {
  SettingsRecord record;
};

// Root of a slot's save file: the profile.
struct SaveData {
  int version = 27;
  int profile_value_a = 0;
  int balance = 0;
  int total_earned = 0;
  int total_spent = 0;
  int summary_total = 0;
  int runs_started = 0;
  std::vector<int> meta_upgrade_levels;
  std::vector<float> character_times;
  bool menu_hint_a = false;
  bool menu_hint_b = false;
  bool show_tutorials = false;
  bool curve_effect_enabled = false;
  bool menu_hint_c = false;
  BoolArray profile_flags_6;
  BoolArray meta_upgrade_new;
  BoolArray achievements_unlocked;
  BoolArray achievement_rewards_claimed;
  BoolArray collection_discovered;
  std::vector<int> character_states;
  std::vector<int> character_counts;
  std::vector<InventoryEntry> inventory_entries;
  Stats stats;
  StoredOptions options;
  // reserved_a, reserved_b: object members the file carries as null.
  std::vector<float> mode_progress;
  int highest_mode_reached = 0;
  int runs_finished = 0;
};

struct Save_Header_Stats {
  std::optional<std::string> slot_name;  // null until the player names the slot
  float total_play_time = 0;
  engine::nrbf::DateTimeValue last_time_saved;
  int highest_mode_reached = 0;
  int game_variant = 0;
};

// Root of a slot's header file.
struct SaveHeader {
  Save_Header_Stats stats;
};

// The allow-list the three files are read against: only these record classes are ever built.
const engine::nrbf::Schema& SaveSchema();

// Record <-> stream record. The From* functions give nothing when a member that must be present is
// null (a profile that cannot be applied).
engine::nrbf::Record ToRecord(const SettingsFile& file);
engine::nrbf::Record ToRecord(const SaveData& data);
engine::nrbf::Record ToRecord(const SaveHeader& header);
// The same records written over `into`, reusing its storage: a record kept from one save to the
// next is refilled without allocating once its arrays have grown.
void ToRecord(const SettingsFile& file, engine::nrbf::Record& into);
void ToRecord(const SaveData& data, engine::nrbf::Record& into);
void ToRecord(const SaveHeader& header, engine::nrbf::Record& into);
std::optional<SettingsFile> SettingsFileFrom(const engine::nrbf::Record& r);
std::shared_ptr<SaveData> SaveDataFrom(const engine::nrbf::Record& r);
std::optional<SaveHeader> SaveHeaderFrom(const engine::nrbf::Record& r);

}  // namespace game
