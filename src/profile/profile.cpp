// The profile: building and writing the save record and its header, loading it back with the
// repairs and migrations of older versions, and fresh profiles.
#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/app/application.h"
#include "engine/app/date_time.h"
#include "engine/app/debug.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/io/nrbf.h"
#include "platform/os/os.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/platform_service.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_files.h"
#include "src/profile/save_records.h"
#include "src/profile/unlock_registry.h"

namespace game {
namespace {

constexpr int kProfileFormatVersion = 27;
constexpr const char* kDamagedMessage =
    "Your save file could not be read. It was kept beside the others under a new name. Folder: ";

// Dense achievement indexes: one per non-zero achievement id (the index is built on first use).
size_t AchievementCount() {
  AchievementRegistry::BuildIndexMap();
  return static_cast<size_t>(AchievementRegistry::count());
}

// The achievement flags of a record: dense order as they are, the old order converted entry by
// entry; old-order rewards of unlocked achievements are claimed at once (without saving).
void ApplyAchievementFlags(const BoolArray& unlocked, const BoolArray& claimed, bool dense_order) {
  const size_t n = std::max({AchievementCount(), unlocked.size(), claimed.size()});
  GameState::achievements_unlocked.assign(n, false);
  GameState::achievement_rewards_claimed.assign(n, false);
  if (dense_order) {
    std::copy(unlocked.begin(), unlocked.end(), GameState::achievements_unlocked.begin());
    std::copy(claimed.begin(), claimed.end(), GameState::achievement_rewards_claimed.begin());
    return;
  }
  for (size_t j = 0; j < std::max(unlocked.size(), claimed.size()); ++j) {
    const AchievementId id = AchievementRegistry::FromOldOrder(static_cast<int>(j));
    const int d = AchievementRegistry::IndexOf(id);
    if (id == AchievementId::None || d < 0) continue;
    if (j < unlocked.size()) GameState::achievements_unlocked[static_cast<size_t>(d)] = unlocked[j];
    if (j < claimed.size()) GameState::achievement_rewards_claimed[static_cast<size_t>(d)] = claimed[j];
  }
  for (size_t j = 0; j < unlocked.size(); ++j) {
    const AchievementId id = AchievementRegistry::FromOldOrder(static_cast<int>(j));
    if (id != AchievementId::None) AchievementRegistry::ClaimReward(id, false);
  }
}

// Dense-order flags in the old order, the inverse of the load's conversion.
BoolArray ToOldOrder(const BoolArray& dense) {
  BoolArray old(AchievementRegistry::kOldOrderCount, false);
  for (int j = 0; j < AchievementRegistry::kOldOrderCount; ++j) {
    const int d = AchievementRegistry::IndexOf(AchievementRegistry::FromOldOrder(j));
    if (d >= 0 && d < static_cast<int>(dense.size())) old[static_cast<size_t>(j)] = dense[static_cast<size_t>(d)];
  }
  return old;
}

// The file the last LoadGame read, so a record that fails to apply blames that file.
std::string g_last_read_save;

// A fresh array of at least `min` entries (filled with `fill`) holding the loaded entries.
template <class T>
std::vector<T> Grown(const std::vector<T>& loaded, size_t min, const T& fill) {
  std::vector<T> out(std::max(min, loaded.size()), fill);
  std::copy(loaded.begin(), loaded.end(), out.begin());
  return out;
}
BoolArray Grown(const BoolArray& loaded, size_t min) {
  BoolArray out(std::max(min, loaded.size()), false);
  std::copy(loaded.begin(), loaded.end(), out.begin());
  return out;
}

engine::nrbf::DateTimeValue NowForFile() {
  const engine::DateTime now = engine::DateTime::Now();
  return {now.ticks, static_cast<int>(now.kind)};
}

// The profile block's arrays at their minimum lengths (loaded entries kept).
void RepairStatsArrays(Stats& s) {
  // Each unlock joins the list once: with room for all of them, an unlock mid-run allocates nothing.
  s.arena.achievement_popups_to_show.reserve(kUnlockCount);
  std::vector<BoolArray> rows(std::max<size_t>(kStageCount, s.constellations_per_level.size()));
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = Grown(i < s.constellations_per_level.size() ? s.constellations_per_level[i] : BoolArray{},
                    kConstellationCount);
  s.constellations_per_level = std::move(rows);
  s.kills_by_kind = Grown(s.kills_by_kind, kEnemyKindSlots, 0);
  s.kinds_killed = Grown(s.kinds_killed, kEnemyKindSlots, 0);
  s.stage_counts = Grown(s.stage_counts, kStageCount, 0);
  s.stages_unlocked = Grown(s.stages_unlocked, kStageCount);
  s.seen_items = Grown(s.seen_items, kEnemyKindSlots);
  s.seen_weapons = Grown(s.seen_weapons, kWeaponCount + 1);
  s.seen_enemies = Grown(s.seen_enemies, kEnemyKindSlots);
  s.seen_constellations = Grown(s.seen_constellations, kConstellationCount);
  s.character_values = Grown(s.character_values, kCharacterIdCount, 0);
  s.arena.content_unlocked = Grown(s.arena.content_unlocked, kUnlockCount);
  s.arena.mode_counts_a = Grown(s.arena.mode_counts_a, kStageCount, 0);
  s.arena.mode_counts_b = Grown(s.arena.mode_counts_b, kStageCount, 0);
  s.arena.upgrade_card_values = Grown(s.arena.upgrade_card_values, 163, 0);
  if (s.arena.character_rows.size() < kCharacterKindCount) s.arena.character_rows.resize(kCharacterKindCount);
  for (CharacterProgress& row : s.arena.character_rows) {
    if (row.weapon_states.empty()) row.points = 1;  // a row written before weapon states existed
    row.weapon_states = Grown(row.weapon_states, kWeaponCount, WeaponStateValue::Locked);
  }
  s.item_levels = Grown(s.item_levels, 12, 0);
  s.weapon_counts = Grown(s.weapon_counts, kWeaponCount, 0);
  s.recorded_weapons = Grown(s.recorded_weapons, kWeaponCount, WeaponId::None);
}

}  // namespace

void GameState::MoveDamagedFile(const std::string& path) {
  platform::os::MessageBox(std::string(kDamagedMessage) + engine::Application::persistent_data_path(), "Error", 0);
  SaveFiles::MoveAside(path);
  engine::File::Delete(path);
}

std::shared_ptr<SaveData> GameState::BuildSaveData() {
  auto d = std::make_shared<SaveData>();
  FillSaveData(*d);
  return d;
}

void GameState::FillSaveData(SaveData& into) {
  StoreOptionsForMode();
  // Every member is assigned, so a record kept from the last save ends as a fresh one would.
  SaveData* d = &into;
  d->version = kProfileFormatVersion;
  d->profile_value_a = profile_value_a;
  d->balance = balance;
  d->total_earned = total_earned;
  d->total_spent = total_spent;
  d->summary_total = summary_total;
  d->runs_started = runs_started;
  d->meta_upgrade_levels = meta_upgrade_levels;
  d->character_times = character_times;
  d->menu_hint_a = menu_hint_a;
  d->menu_hint_b = menu_hint_b;
  d->show_tutorials = show_tutorials;
  d->curve_effect_enabled = curve_effect_enabled;
  d->menu_hint_c = menu_hint_c;
  d->profile_flags_6 = profile_flags_6;
  d->meta_upgrade_new = meta_upgrade_new;
  if (stats.first_launch_c) {
    d->achievements_unlocked = achievements_unlocked;
    d->achievement_rewards_claimed = achievement_rewards_claimed;
  } else {
    // The flag still says old order (the main menu's one-time pass has not run): the arrays go
    // back into that order, or the next load would convert the dense ones a second time.
    d->achievements_unlocked = ToOldOrder(achievements_unlocked);
    d->achievement_rewards_claimed = ToOldOrder(achievement_rewards_claimed);
  }
  d->collection_discovered = collection_discovered;
  d->character_states = character_states;
  d->character_counts = character_counts;
  d->inventory_entries = inventory_entries;
  // The kept record's copy of the unlocks to show grows with the live list: given the same room, the
  // copy made at a save mid-run (at each unlock) allocates nothing.
  d->stats.arena.achievement_popups_to_show.reserve(stats.arena.achievement_popups_to_show.capacity());
  d->stats = stats;
  d->stats.saved_selected_character = selected_character;
  d->stats.saved_selected_start_index = selected_start_index;
  d->stats.saved_selected_items.assign(selected_items.begin(), selected_items.end());
  d->stats.saved_constellations_active = constellations_active;
  d->stats.saved_music_player_choice = music_player_choice;
  d->stats.saved_stage_selection = stage_selection;
  d->options = options;
  d->mode_progress = mode_progress;
  d->highest_mode_reached = highest_mode_reached;
  d->runs_finished = runs_finished;
  if (analytics_sink) {
    analytics_sink->SetUserValue(AnalyticsUserValue{0}, total_earned);
    analytics_sink->SetUserValue(AnalyticsUserValue{1}, total_spent);
    analytics_sink->SetUserValue(AnalyticsUserValue{2}, summary_total);
    analytics_sink->SendEvent(2);
  }
  SaveSettings();
}

namespace {

// What a save keeps for the next one: the profile and its stream record.
struct KeptSave {
  SaveData data;
  engine::nrbf::Record record;
  SaveHeader header;
};

// The bytes the last header write left in its file and the header they hold. A save takes the
// slot's header from here instead of reading and parsing the file while the file still holds
// exactly these bytes and no alternate waits to replace it: the read would give this header.
struct WrittenHeader {
  bool valid = false;
  int slot = 0;
  std::string folder;
  std::string main;
  std::string alternate;
  std::vector<uint8_t> bytes;
  SaveHeader header;
  std::vector<uint8_t> on_disk;  // the file's bytes when a save compares them
};

WrittenHeader& LastHeader() {
  static WrittenHeader written;
  return written;
}

void RememberHeader(int slot, const SaveHeader& header, const engine::nrbf::Record& record) {
  WrittenHeader& w = LastHeader();
  const std::string& folder = engine::Application::persistent_data_path();
  if (!w.valid || w.slot != slot || w.folder != folder) {
    w.slot = slot;
    w.folder = folder;
    w.main = SaveFiles::Names(SaveFileKind::Header, slot).main;
    w.alternate = SaveFiles::AlternatePath(w.main);
  }
  // A name the reader would not give back byte for byte (invalid UTF-8, too long) is not kept: the
  // next save reads the file, so it writes what a read gives, as it did before the header was kept.
  const bool name_reads_back = !header.stats.slot_name || engine::nrbf::ReadsBackUnchanged(*header.stats.slot_name);
  w.valid = name_reads_back && engine::nrbf::Write(record, SaveSchema(), w.bytes);
  w.header = header;
}

// The slot's header as the last header write left it, when its file still holds it; else null.
const SaveHeader* UnchangedHeader(int slot) {
  WrittenHeader& w = LastHeader();
  if (!w.valid || w.slot != slot || w.folder != engine::Application::persistent_data_path()) return nullptr;
  if (engine::File::GetLength(w.alternate) >= 1) return nullptr;
  if (!engine::File::ReadAllBytes(w.main, w.on_disk) || w.on_disk != w.bytes) return nullptr;
  return &w.header;
}

}  // namespace

bool GameState::SaveGame(int slot) {
  if (slot < 0) slot = settings.current_slot;
  // The play time is added first so the save file and the header carry the same total.
  const float now = engine::Time::realtime_since_startup();
  stats.total_play_time += now - play_time_mark;
  play_time_mark = now;
  static KeptForSaves<KeptSave> kept;
  const KeptForSaves<KeptSave>::Use save(kept);
  FillSaveData(save->data);
  ToRecord(save->data, save->record);
  bool ok = static_cast<bool>(SaveFiles::WriteSafely(SaveFileKind::Save, slot, save->record));
  SaveHeader& header = save->header;
  if (const SaveHeader* unchanged = UnchangedHeader(slot)) {
    header = *unchanged;
  } else if (std::shared_ptr<SaveHeader> loaded = LoadSaveHeader(slot)) {
    header = *loaded;
  } else {
    header = SaveHeader{};
  }
  header.stats.total_play_time = stats.total_play_time;
  header.stats.last_time_saved = NowForFile();
  header.stats.highest_mode_reached = highest_mode_reached;
  header.stats.game_variant = stats.game_variant;
  ok = WriteSaveHeader(slot, header) && ok;
  return ok;
}

std::shared_ptr<SaveHeader> GameState::LoadSaveHeader(int slot) {
  if (slot < 0) slot = settings.current_slot;
  // An unreadable header is moved aside by the read and counts as none: the slot list and the
  // next save start from a new header instead of failing half-way through a save.
  ReadResult read = SaveFiles::ReadPreferred(SaveFiles::Names(SaveFileKind::Header, slot).main);
  if (!read.root) return nullptr;
  auto header = SaveHeaderFrom(*read.root);
  if (!header) return nullptr;
  SaveFiles::Consume(read);
  return std::make_shared<SaveHeader>(std::move(*header));
}

bool GameState::WriteSaveHeader(int slot, const SaveHeader& header) {
  if (slot < 0) slot = settings.current_slot;
  static KeptForSaves<engine::nrbf::Record> kept;
  const KeptForSaves<engine::nrbf::Record>::Use record(kept);
  ToRecord(header, *record);
  const bool ok = static_cast<bool>(SaveFiles::WriteSafely(SaveFileKind::Header, slot, *record));
  if (ok) RememberHeader(slot, header, *record);
  else LastHeader().valid = false;
  return ok;
}

void GameState::LoadGame(int slot, int variant) {
  settings.current_slot = slot;
  // The unlock groups follow the profile: the next build reads the one loaded here.
  UnlockRegistry::ClearGroups();
  const std::string main = SaveFiles::Names(SaveFileKind::Save, slot).main;
  // Unreadable files were moved aside by the read; the requested variant is kept for the fresh
  // profile that replaces them.
  ReadResult read = SaveFiles::ReadPreferred(main);
  if (!read.root) {
    NewSaveData(slot, variant);
    SaveGame(slot);
    SaveRequests::RequestSceneChange();
    return;
  }
  g_last_read_save = read.path;
  std::shared_ptr<SaveData> data = SaveDataFrom(*read.root);
  ApplyLoadedSave(data);
  // An alternate that applied is spent; one that failed was already moved aside.
  SaveFiles::Consume(read);
}

void GameState::ApplyLoadedSave(const std::shared_ptr<SaveData>& data) {
  const std::string blamed =
      g_last_read_save.empty() ? SaveFiles::Names(SaveFileKind::Save, settings.current_slot).main : g_last_read_save;
  g_last_read_save.clear();
  try {
    if (!data) throw std::runtime_error("the save file holds no profile");
    const SaveData& d = *data;
    profile_value_a = d.profile_value_a;
    runs_started = d.runs_started;
    show_tutorials = d.show_tutorials;
    curve_effect_enabled = d.curve_effect_enabled;
    highest_mode_reached = d.highest_mode_reached;
    runs_finished = d.runs_finished;
    menu_hint_b = d.menu_hint_b;
    menu_hint_a = d.menu_hint_a;
    menu_hint_c = d.menu_hint_c;
    balance = d.balance;
    total_earned = d.total_earned;
    total_spent = d.total_spent;
    summary_total = d.summary_total;
    stats = d.stats;
    options = d.options;
    if (!stats.variant_options_ready) {
      stats.variant_options_ready = true;
      ResetVariantBOptions();
      stats.options_variant_a = options;
    }
    const int v = d.version;
    if (v < 17) stats.options_variant_a.option_value_35 = 5;
    if (v < 18) stats.options_variant_b.option_value_36 = 1;
    if (v < 19) stats.options_variant_b.option_value_37 = default_option_value_37;
    if (v < 20) {
      for (StoredOptions* o : {&stats.options_variant_a, &stats.options_variant_b}) {
        o->weapon_motion_scale = default_weapon_motion_scale;
        o->camera_shake_scale = default_camera_shake_scale;
      }
    }
    RestoreOptionsForMode();
    SyncOptionsFromSettings();
    if (!options.ui_text_scale_chosen)
      options.ui_text_scale = IsHandheld() ? default_ui_text_scale_handheld : default_ui_text_scale;
    if (options.field_of_view < 50) options.field_of_view = default_field_of_view;
    if (options.ui_text_scale < 9) options.ui_text_scale = default_ui_text_scale;
    if (v < 21) options.confine_cursor = true;
    if (v < 23) options.corpses_per_kind = default_corpses_per_kind;
    if (v < 25) options.option_value_38 = options.option_value_38 == 1 ? 1 : 0;
    stats.choice_bonus_a = std::max(1, stats.choice_bonus_a);
    stats.choice_bonus_b = std::max(1, stats.choice_bonus_b);
    stats.choice_bonus_c = std::max(1, stats.choice_bonus_c);
    if (stats.profile_marker == 0) stats.profile_marker = 14;

    RepairStatsArrays(stats);
    inventory_entries = Grown(d.inventory_entries, kInventorySlots, InventoryEntry{});
    character_counts = Grown(d.character_counts, kCharacterIdCount, 0);
    meta_upgrade_levels = Grown(d.meta_upgrade_levels, kMetaUpgradeCount, 0);
    collection_discovered = Grown(d.collection_discovered, kCollectionEntryCount);
    character_states = Grown(d.character_states, kCharacterIdCount, 0);
    character_times = Grown(d.character_times, kCharacterIdCount, 0.0f);
    profile_flags_6 = Grown(d.profile_flags_6, 6);
    meta_upgrade_new = Grown(d.meta_upgrade_new, kMetaUpgradeCount);
    mode_progress = Grown(d.mode_progress, kStageCount, 0.0f);

    // The saved selections come back before the migrations that read them.
    selected_character = stats.saved_selected_character;
    selected_start_index = stats.saved_selected_start_index;

    ApplyAchievementFlags(d.achievements_unlocked, d.achievement_rewards_claimed, stats.first_launch_c);

    if (v <= 14) {
      // Each former level of the rebirth upgrade becomes 20 profile levels.
      const int n = meta_upgrade_levels.at(19);
      for (int i = 0; i < n * 20; ++i) {
        stats.profile_experience += GetLevelRequirement();
        ApplyLevelUps(false);
      }
    }
    if (v <= 15) {
      for (int i : {4, 6, 7}) character_states.at(i) = 2;
      if (!AchievementRegistry::IsUnlocked(kAchievementStreak800)) character_states.at(0) = 0;
      if (!AchievementRegistry::IsUnlocked(kAchievementSixHandWeapons)) character_states.at(1) = 0;
      if (!AchievementRegistry::IsUnlocked(kAchievementStreak400)) character_states.at(2) = 0;
    }
    if (v < 22 && IsVariantB()) {
      // Old profile levels become experience of the selected character; upgrades start again. A
      // saved selection outside the rows falls back to the first character rather than losing
      // the profile.
      auto& rows = stats.arena.character_rows;
      if (selected_character < 0 || selected_character >= static_cast<int>(rows.size())) selected_character = 0;
      CharacterProgress& row = rows.at(selected_character);
      for (int j = 0; j < stats.profile_level; ++j)
        row.experience += j < 4 ? static_cast<float>(j * 2500 + 10000)
                                : static_cast<float>((std::min(j, 15) - 4) * 5000 + 20000);
      ApplyLevelUps(true);
      meta_upgrade_levels.assign(std::max<size_t>(kMetaUpgradeCount, d.meta_upgrade_levels.size()), 0);
      int owned = 0;
      for (int s : character_states) owned += s == 2 ? 1 : 0;
      stats.arena.character_rows.at(0).currency += stats.stat_36 + std::max(0, owned - 3);
    }
    if (v < 26) {
      options.weapon_model_value_c = options.weapon_model_value_b = options.weapon_model_value_a =
          options.option_value_18;
      if (IsVariantB()) {
        for (int r = 0; r < kCharacterKindCount; ++r) {
          const int level = stats.arena.character_rows.at(r).level;
          if (level > 0) AddUpgradePoints(level + 1);
        }
      }
    }
    if (v < 27) {
      for (float* f : {&options.option_value_18, &options.weapon_model_value_c, &options.weapon_model_value_a,
                       &options.weapon_model_value_b})
        *f = 1.0f - *f;
    }
    selected_items = {};
    for (size_t i = 0; i < stats.saved_selected_items.size() && i < selected_items.size(); ++i)
      selected_items[i] = stats.saved_selected_items[i];
    constellations_active = BoolArray(kConstellationCount);
    for (size_t i = 0; i < stats.saved_constellations_active.size() && i < constellations_active.size(); ++i)
      constellations_active[i] = stats.saved_constellations_active[i];
    music_player_choice = stats.saved_music_player_choice;
    stage_selection = stats.saved_stage_selection;
    SaveRequests::RequestSceneChange();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("The profile could not be applied: ") + e.what());
    // The file actually read is blamed (an alternate falls back to the main file on the reload),
    // and the fresh profile keeps the record's variant.
    const int variant = data ? data->stats.game_variant : 1;
    MoveDamagedFile(blamed);
    LoadGame(settings.current_slot, variant);
    SaveRequests::RequestSceneChange();
  }
}

void GameState::NewSaveData(int slot, int variant) {
  (void)slot;
  menu_hint_a = menu_hint_b = true;
  highest_mode_reached = profile_value_a = runs_started = 0;
  runs_finished = 0;
  show_tutorials = true;
  curve_effect_enabled = false;
  meta_upgrade_levels.assign(kMetaUpgradeCount, 0);
  character_times.assign(kCharacterIdCount, 0.0f);
  achievements_unlocked.assign(AchievementCount(), false);
  achievement_rewards_claimed.assign(AchievementCount(), false);
  meta_upgrade_new.assign(kMetaUpgradeCount, true);
  collection_discovered.assign(kCollectionEntryCount, false);
  character_states.assign(kCharacterIdCount, 0);
  character_counts.assign(kCharacterIdCount, 0);
  profile_flags_6.assign(6, false);
  mode_progress.assign(kStageCount, 0.0f);

  stats = Stats{};
  stats.profile_marker = 27;
  stats.choice_bonus_a = stats.choice_bonus_b = stats.choice_bonus_c = 1;
  stats.first_launch_a = stats.first_launch_b = stats.first_launch_c = stats.variant_options_ready = true;
  RepairStatsArrays(stats);
  for (CharacterProgress& row : stats.arena.character_rows) row.points = 1;
  stats.game_variant = variant;

  character_states[4] = character_states[6] = 2;
  if (IsVariantB()) {
    character_states[9] = 2;
    character_states[13] = character_states[14] = character_states[16] = 1;
  } else {
    character_states[7] = 2;
  }
  ResetVariantBOptions();
  stats.options_variant_a = StoredOptions::DefaultsA(IsHandheld());
  RestoreOptionsForMode();
  SyncOptionsFromSettings();
  options.confine_cursor = true;
  options.corpses_per_kind = default_corpses_per_kind;
  options.weapon_model_value_c = options.weapon_model_value_a = options.weapon_model_value_b =
      default_weapon_model_value;
  balance = total_earned = total_spent = summary_total = 0;
  menu_hint_c = true;
  inventory_entries.assign(kInventorySlots, InventoryEntry{});
  equipped_items.assign(5, -1);
  // The live selections belong to the profile: a new slot must not inherit the previous one's.
  selected_character = 0;
  selected_start_index = 14;
  selected_items = {};
  constellations_active = BoolArray(kConstellationCount);
  music_player_choice = false;
  stage_selection = 0;
  engine::File::Delete(SaveFiles::Names(SaveFileKind::Header, settings.current_slot).main);
}

}  // namespace game
