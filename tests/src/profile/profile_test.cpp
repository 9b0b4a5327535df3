#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "src/profile/achievement_registry.h"
#include "tests/src/profile/profile_fixture.h"

namespace game::testing {
namespace {

using ProfileSaveTest = ProfileTest;

std::string SavePath(int slot) { return SaveFiles::Names(SaveFileKind::Save, slot).main; }

// A profile record as the current code writes it, with a chosen version.
std::shared_ptr<SaveData> Recorded(int version, int variant) {
  GameState::NewSaveData(1, variant);
  auto d = GameState::BuildSaveData();
  d->version = version;
  return d;
}

TEST_F(ProfileSaveTest, MissingSlotCreatesAndSavesAFreshProfile) {
  GameState::LoadGame(2, 0);
  EXPECT_EQ(GameState::settings.current_slot, 2);
  EXPECT_EQ(GameState::stats.game_variant, 0);
  EXPECT_TRUE(engine::File::Exists(SavePath(2)));
  EXPECT_TRUE(SaveRequests::scene_change_requested);
  auto h = GameState::LoadSaveHeader(2);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->stats.slot_name);
  EXPECT_EQ(h->stats.game_variant, 0);
}

// Every member of a record moved away from its value: numbers raised, flags flipped, texts
// replaced, each element of an array, into nested records; the version stays, or the load would
// migrate. `seed` varies the amounts so that no two members move alike.
void Perturb(engine::nrbf::Record& record, int& seed) {
  for (engine::nrbf::Value& v : record.members) {
    ++seed;
    std::visit(
        [&seed](auto& x) {
          using T = std::decay_t<decltype(x)>;
          if constexpr (std::is_same_v<T, bool>) {
            x = !x;
          } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, int64_t> || std::is_same_v<T, int16_t>) {
            x = static_cast<T>(x + 1 + seed % 3);
          } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
            x = static_cast<T>(x + 0.25 * (1 + seed % 4));
          } else if constexpr (std::is_same_v<T, std::string>) {
            x = "text " + std::to_string(seed);
          } else if constexpr (std::is_same_v<T, engine::nrbf::Record>) {
            Perturb(x, seed);
          } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            for (std::size_t i = 0; i < x.size(); ++i) x[i] = !x[i];
          } else if constexpr (std::is_same_v<T, std::vector<int32_t>> || std::is_same_v<T, std::vector<float>>) {
            for (auto& e : x) e = static_cast<typename T::value_type>(e + 1 + (++seed) % 3);
          } else if constexpr (std::is_same_v<T, std::vector<engine::nrbf::Value>>) {
            for (engine::nrbf::Value& e : x)
              if (auto* r = e.get<engine::nrbf::Record>()) Perturb(*r, seed);
          }
        },
        v.data);
  }
}

// The members of two records that differ, by path ("SaveData.stats.kills_by_kind").
void CollectDifferences(const engine::nrbf::Record& a, const engine::nrbf::Record& b, const std::string& path,
                        std::vector<std::string>& out) {
  const engine::nrbf::ClassSchema* schema = SaveSchema().FindClass(a.class_name);
  for (std::size_t i = 0; i < a.members.size() && i < b.members.size(); ++i) {
    const std::string name = path + "." + (schema != nullptr && i < schema->members.size() ? schema->members[i].name : std::to_string(i));
    const auto* ra = a.members[i].get<engine::nrbf::Record>();
    const auto* rb = b.members[i].get<engine::nrbf::Record>();
    if (ra != nullptr && rb != nullptr) {
      CollectDifferences(*ra, *rb, name, out);
    } else if (!(a.members[i] == b.members[i])) {
      out.push_back(name);
    }
  }
  if (a.members.size() != b.members.size()) out.push_back(path + " (member count)");
}

// A profile with every member away from a new profile's value comes back whole after a save and
// a load: the record built from the loaded profile is the one that was saved. Both achievement
// orders: a profile whose main menu has made its one-time pass (dense order), and an old one
// saved before that pass.
TEST_F(ProfileSaveTest, SavedProfileLoadsBackWhole) {
  for (const bool menu_pass_made : {true, false}) {
    SCOPED_TRACE(menu_pass_made);
    const int variant = menu_pass_made ? 1 : 0;
    GameState::NewSaveData(1, variant);
    const engine::nrbf::Record fresh = ToRecord(*GameState::BuildSaveData());
    engine::nrbf::Record moved = fresh;
    int seed = 0;
    Perturb(moved, seed);
    moved.members[0] = fresh.members[0];  // the version
    std::shared_ptr<SaveData> data = SaveDataFrom(moved);
    ASSERT_TRUE(data);
    data->stats.game_variant = variant;
    data->stats.first_launch_c = menu_pass_made;
    GameState::ApplyLoadedSave(data);  // the load's repairs settle what they repair
    std::vector<AchievementId> unlocked;
    for (AchievementId a : AchievementRegistry::Members())
      if (AchievementRegistry::IsUnlocked(a)) unlocked.push_back(a);
    ASSERT_TRUE(GameState::SaveGame(1));
    const engine::nrbf::Record saved = ToRecord(*GameState::BuildSaveData());
    std::vector<std::string> moved_members;
    CollectDifferences(fresh, saved, "SaveData", moved_members);
    EXPECT_GT(moved_members.size(), 150u) << "the profile is far from a new one";

    GameState::NewSaveData(1, 1 - variant);
    GameState::LoadGame(1, 1 - variant);
    std::vector<std::string> lost;
    CollectDifferences(saved, ToRecord(*GameState::BuildSaveData()), "SaveData", lost);
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
    std::vector<AchievementId> unlocked_now;
    for (AchievementId a : AchievementRegistry::Members())
      if (AchievementRegistry::IsUnlocked(a)) unlocked_now.push_back(a);
    EXPECT_EQ(unlocked_now, unlocked) << "the achievements are the ones the profile had";
  }
}

// Saves keep their records and buffers from one save to the next: a save after a larger one (more
// inventory rows and constellation rows, a named slot) writes exactly the bytes a fresh record of
// the smaller profile gives, in the profile, its header and the settings file.
TEST_F(ProfileSaveTest, ASaveAfterALargerOneWritesTheBytesOfAFreshRecord) {
  const std::string header_path = SaveFiles::Names(SaveFileKind::Header, 1).main;
  const std::string settings_path = SaveFiles::Names(SaveFileKind::Settings).main;
  GameState::NewSaveData(1, 1);
  GameState::inventory_entries.resize(GameState::inventory_entries.size() + 5);
  GameState::stats.constellations_per_level.push_back(BoolArray(40, true));
  GameState::stats.arena.achievement_popups_to_show.assign(9, UnlockId{});
  SaveHeader named;
  named.stats.slot_name = std::string(40, 'n');
  ASSERT_TRUE(GameState::WriteSaveHeader(1, named));
  ASSERT_TRUE(GameState::SaveGame(1));

  GameState::NewSaveData(1, 0);
  const SaveHeader unnamed;
  ASSERT_TRUE(GameState::WriteSaveHeader(1, unnamed));
  EXPECT_EQ(Bytes(header_path), Stream(ToRecord(unnamed)));
  ASSERT_TRUE(GameState::SaveGame(1));
  EXPECT_EQ(Bytes(SavePath(1)), Stream(ToRecord(*GameState::BuildSaveData())));
  EXPECT_EQ(Bytes(settings_path), Stream(ToRecord(SettingsFile{GameState::settings})));
  const std::shared_ptr<SaveHeader> header = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(header);
  EXPECT_FALSE(header->stats.slot_name);
  EXPECT_EQ(Bytes(header_path), Stream(ToRecord(*header)));
}

TEST_F(ProfileSaveTest, SavedProfileLoadsBackWithItsSelections) {
  GameState::NewSaveData(1, 1);
  GameState::balance = 321;
  GameState::runs_finished = 9;
  GameState::stats.kills_by_kind[7] = 44;
  GameState::stats.arena.character_rows[2].weapon_states[5] = WeaponStateValue::Chosen;
  GameState::inventory_entries[0].item_id = InventoryItemId{3};
  GameState::selected_character = 2;
  GameState::selected_items = {CharacterItemId{4}, CharacterItemId{5}, CharacterItemId{6}};
  GameState::constellations_active[10] = true;
  GameState::stage_selection = 3;
  GameState::options.field_of_view = 90;
  ASSERT_TRUE(GameState::SaveGame(1));

  GameState::NewSaveData(1, 0);
  GameState::LoadGame(1, 0);
  EXPECT_EQ(GameState::balance, 321);
  EXPECT_EQ(GameState::runs_finished, 9);
  EXPECT_EQ(GameState::stats.game_variant, 1);
  EXPECT_EQ(GameState::stats.kills_by_kind[7], 44);
  EXPECT_EQ(GameState::stats.arena.character_rows[2].weapon_states[5], WeaponStateValue::Chosen);
  EXPECT_EQ(GameState::inventory_entries[0].item_id, InventoryItemId{3});
  EXPECT_EQ(GameState::selected_character, 2);
  EXPECT_EQ(GameState::selected_items[2], CharacterItemId{6});
  EXPECT_TRUE(GameState::constellations_active[10]);
  EXPECT_EQ(GameState::stage_selection, 3);
  EXPECT_EQ(GameState::options.field_of_view, 90);
}

TEST_F(ProfileSaveTest, SaveFileAndHeaderCarryTheSamePlayTime) {
  GameState::NewSaveData(1, 1);
  Step(30);
  ASSERT_TRUE(GameState::SaveGame(1));
  const float total = GameState::stats.total_play_time;
  EXPECT_GT(total, 0);
  auto read = SaveFiles::ReadPreferred(SavePath(1));
  ASSERT_TRUE(read.root);
  EXPECT_FLOAT_EQ(SaveDataFrom(*read.root)->stats.total_play_time, total);
  EXPECT_FLOAT_EQ(GameState::LoadSaveHeader(1)->stats.total_play_time, total);
}

TEST_F(ProfileSaveTest, DamagedHeaderCountsAsNoneAndTheSaveStillCompletes) {
  GameState::NewSaveData(1, 1);
  const std::string header = SaveFiles::Names(SaveFileKind::Header, 1).main;
  WriteText(header, "torn");
  EXPECT_TRUE(GameState::SaveGame(1));
  EXPECT_TRUE(engine::File::Exists(SaveFiles::DamagedPath(header)));
  auto h = GameState::LoadSaveHeader(1);
  ASSERT_TRUE(h);
  EXPECT_FALSE(h->stats.slot_name);
}

TEST_F(ProfileSaveTest, RenamedSlotKeepsItsNameAcrossSaves) {
  GameState::NewSaveData(1, 1);
  SaveHeader h;
  h.stats.slot_name = "mine";
  ASSERT_TRUE(GameState::WriteSaveHeader(1, h));
  ASSERT_TRUE(GameState::SaveGame(1));
  EXPECT_EQ(GameState::LoadSaveHeader(1)->stats.slot_name, "mine");
}

// A save carries the slot's name forward from the header file as it is at the time, whoever
// changed it since the last save: rewritten in place, replaced by a waiting alternate, deleted.
TEST_F(ProfileSaveTest, ASaveTakesTheHeaderTheFileHoldsNow) {
  const std::string main = SaveFiles::Names(SaveFileKind::Header, 1).main;
  auto named = [](const char* name) {
    SaveHeader h;
    h.stats.slot_name = name;
    return h;
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    std::optional<std::string> name_after;
  };
  const std::vector<Change> changes = {
      {"left alone", [] {}, "mine"},
      {"rewritten in place", [&] { WriteBytes(main, Stream(ToRecord(named("disk")))); }, "disk"},
      {"alternate waiting", [&] { WriteBytes(SaveFiles::AlternatePath(main), Stream(ToRecord(named("alt")))); }, "alt"},
      {"deleted", [&] { ASSERT_TRUE(engine::File::Delete(main)); }, std::nullopt},
  };
  GameState::NewSaveData(1, 1);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(GameState::WriteSaveHeader(1, named("mine")));
    ASSERT_TRUE(GameState::SaveGame(1));
    c.make();
    ASSERT_TRUE(GameState::SaveGame(1));
    EXPECT_FALSE(engine::File::Exists(SaveFiles::AlternatePath(main)));
    const std::shared_ptr<SaveHeader> h = GameState::LoadSaveHeader(1);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->stats.slot_name, c.name_after);
  }
}

// A save writes the slot's name as a read of the header gives it back: the reader turns each
// invalid UTF-8 sequence into U+FFFD, so a name the player's text brought in raw is written the
// way the next read would carry it, not as the last write held it.
TEST_F(ProfileSaveTest, ASaveWritesTheNameAsAReadGivesItBack) {
  const std::string main = SaveFiles::Names(SaveFileKind::Header, 1).main;
  GameState::NewSaveData(1, 1);
  for (const char* name : {"plain \xC3\xA9", "ab\xFF", "\x80lead", "cut \xE2\x82", "\xED\xA0\x80 surrogate"}) {
    SCOPED_TRACE(name);
    SaveHeader h;
    h.stats.slot_name = name;
    ASSERT_TRUE(GameState::WriteSaveHeader(1, h));
    ASSERT_TRUE(GameState::SaveGame(1));
    const std::shared_ptr<SaveHeader> read = GameState::LoadSaveHeader(1);
    ASSERT_TRUE(read);
    EXPECT_EQ(Bytes(main), Stream(ToRecord(*read)));
  }
}

TEST_F(ProfileSaveTest, DamagedSaveIsMovedAsideAndTheRequestedVariantKept) {
  WriteText(SavePath(0), "damaged profile");
  GameState::LoadGame(0, 0);
  EXPECT_TRUE(engine::File::Exists(SaveFiles::DamagedPath(SavePath(0))));
  EXPECT_EQ(GameState::stats.game_variant, 0);
  EXPECT_TRUE(engine::File::Exists(SavePath(0)));
}

TEST_F(ProfileSaveTest, AlternateThatCannotBeAppliedIsBlamedAndTheMainFileLoads) {
  GameState::NewSaveData(1, 1);
  GameState::balance = 77;
  ASSERT_TRUE(GameState::SaveGame(1));
  // A settings stream placed as the alternate: readable, but no profile.
  WriteBytes(SaveFiles::AlternatePath(SavePath(1)), Stream(ToRecord(SettingsFile{})));
  GameState::balance = 0;
  GameState::LoadGame(1, 1);
  EXPECT_EQ(GameState::balance, 77);
  EXPECT_TRUE(engine::File::Exists(SaveFiles::DamagedPath(SaveFiles::AlternatePath(SavePath(1)))));
  EXPECT_FALSE(engine::File::Exists(SaveFiles::DamagedPath(SavePath(1))));
  EXPECT_EQ(platform::os::testing::message_boxes().size(), 1u);
}

TEST_F(ProfileSaveTest, RecordMissingARequiredArrayGivesAFreshProfileOfItsVariant) {
  GameState::NewSaveData(1, 0);
  GameState::balance = 50;
  auto d = GameState::BuildSaveData();
  auto rec = ToRecord(*d);
  rec.members[7] = engine::nrbf::Value(engine::nrbf::Null{});  // meta_upgrade_levels
  WriteBytes(SavePath(1), Stream(rec));
  GameState::LoadGame(1, 1);
  EXPECT_EQ(GameState::balance, 0);
  EXPECT_EQ(GameState::stats.game_variant, 1);  // no record to take a variant from
  EXPECT_TRUE(engine::File::Exists(SaveFiles::DamagedPath(SavePath(1))));
}

TEST_F(ProfileSaveTest, WeaponModelValuesOfVersion25AreCopiedThenInverted) {
  auto d = Recorded(25, 0);
  d->stats.options_variant_a.option_value_18 = 0.15f;
  GameState::ApplyLoadedSave(d);
  for (float v : {GameState::options.option_value_18, GameState::options.weapon_model_value_a,
                  GameState::options.weapon_model_value_b, GameState::options.weapon_model_value_c})
    EXPECT_FLOAT_EQ(v, 0.85f);
}

TEST_F(ProfileSaveTest, TheSkipRevealOptionKeepsThePlayersChoiceThroughALoad) {
  // Variant A starts with the reveals shown and variant B with them skipped; the stored choice of
  // each is what a load gives back.
  for (const int variant : {0, 1}) {
    for (const bool chosen : {false, true}) {
      auto d = Recorded(27, variant);
      (variant == 1 ? d->stats.options_variant_b : d->stats.options_variant_a).option_flag_10 = chosen;
      d->options.option_flag_10 = chosen;
      GameState::ApplyLoadedSave(d);
      EXPECT_EQ(GameState::options.option_flag_10, chosen) << "variant " << variant;
    }
  }
}

// A saved selection outside the six rows (an older layout) is credited to the first character,
// and the rest of the profile comes through.
TEST_F(ProfileSaveTest, Version21ProfileLevelsBecomeExperienceOfTheSavedCharacter) {
  struct Case {
    int saved_selection, credited_row, other_row;
  };
  for (const Case c : {Case{2, 2, 0}, Case{7, 0, 2}, Case{-1, 0, 2}}) {
    SCOPED_TRACE(c.saved_selection);
    auto d = Recorded(21, 1);
    d->stats.profile_level = 3;
    d->stats.saved_selected_character = c.saved_selection;
    d->meta_upgrade_levels[4] = 3;
    d->balance = 4321;
    GameState::selected_character = c.other_row;  // the previous profile's selection must not be credited
    GameState::ApplyLoadedSave(d);
    EXPECT_EQ(GameState::balance, 4321);
    EXPECT_EQ(GameState::selected_character, c.credited_row);
    // 10000 + 12500 + 15000 experience, then two level-ups of 18000 each.
    EXPECT_FLOAT_EQ(GameState::stats.arena.character_rows[static_cast<size_t>(c.credited_row)].experience,
                    10000 + 12500 + 15000 - 2 * 18000);
    EXPECT_EQ(GameState::stats.arena.character_rows[static_cast<size_t>(c.credited_row)].level, 2);
    EXPECT_FLOAT_EQ(GameState::stats.arena.character_rows[static_cast<size_t>(c.other_row)].experience, 0);
    EXPECT_EQ(GameState::meta_upgrade_levels[4], 0);
  }
}

struct RepairCase {
  int version;
  bool confine_cursor;
  int corpses_per_kind;
  int option_value_35;  // of the variant-A copy
};
class OptionRepairTest : public ProfileTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(OptionRepairTest, RepairsApplyBelowTheirVersion) {
  auto d = Recorded(GetParam().version, 0);
  d->options.confine_cursor = false;
  d->stats.options_variant_a.confine_cursor = false;
  d->stats.options_variant_a.corpses_per_kind = 33;
  d->stats.options_variant_a.option_value_35 = 2;
  GameState::ApplyLoadedSave(d);
  EXPECT_EQ(GameState::options.confine_cursor, GetParam().confine_cursor);
  EXPECT_EQ(GameState::options.corpses_per_kind, GetParam().corpses_per_kind);
  EXPECT_EQ(GameState::stats.options_variant_a.option_value_35, GetParam().option_value_35);
}
INSTANTIATE_TEST_SUITE_P(Versions, OptionRepairTest,
                         ::testing::Values(RepairCase{16, true, 10, 5}, RepairCase{20, true, 10, 2},
                                           RepairCase{22, false, 10, 2}, RepairCase{23, false, 33, 2},
                                           RepairCase{27, false, 33, 2}));

TEST_F(ProfileSaveTest, ShortArraysAreGrownToTheirMinimumLengths) {
  auto d = Recorded(27, 1);
  d->stats.kills_by_kind = {5};
  d->stats.arena.character_rows.resize(2);
  d->stats.arena.character_rows[1].weapon_states.clear();
  d->stats.arena.character_rows[1].points = 9;
  d->character_states = {1};
  GameState::ApplyLoadedSave(d);
  EXPECT_EQ(GameState::stats.kills_by_kind.size(), 135u);
  EXPECT_EQ(GameState::stats.kills_by_kind[0], 5);
  ASSERT_EQ(GameState::stats.arena.character_rows.size(), 6u);
  EXPECT_EQ(GameState::stats.arena.character_rows[1].points, 1);
  EXPECT_EQ(GameState::stats.arena.character_rows[1].weapon_states.size(), 79u);
  EXPECT_EQ(GameState::character_states.size(), 27u);
}

TEST_F(ProfileSaveTest, NewProfilesOfBothVariantsStartClean) {
  GameState::runs_finished = 12;
  GameState::selected_character = 4;
  GameState::selected_items[0] = CharacterItemId{9};
  GameState::constellations_active[3] = true;
  GameState::music_player_choice = true;
  GameState::stage_selection = 6;
  for (int variant : {0, 1}) {
    GameState::NewSaveData(1, variant);
    EXPECT_EQ(GameState::stats.game_variant, variant);
    EXPECT_EQ(GameState::runs_finished, 0);
    EXPECT_EQ(GameState::selected_character, 0);
    EXPECT_EQ(GameState::selected_items[0], CharacterItemId{});
    EXPECT_FALSE(GameState::constellations_active[3]);
    EXPECT_FALSE(GameState::music_player_choice);
    EXPECT_EQ(GameState::stage_selection, 0);
    EXPECT_EQ(GameState::stats.profile_marker, 27);
    EXPECT_EQ(GameState::stats.recorded_weapons.size(), 79u);
    EXPECT_EQ(GameState::stats.recorded_weapons[0], WeaponId::None);
    EXPECT_EQ(GameState::equipped_items, std::vector<int>(5, -1));
    EXPECT_EQ(GameState::character_states[4], 2);
    EXPECT_EQ(GameState::character_states[7], variant == 0 ? 2 : 0);
    EXPECT_EQ(GameState::character_states[9], variant == 1 ? 2 : 0);
    EXPECT_EQ(GameState::character_states[13], variant == 1 ? 1 : 0);
    EXPECT_TRUE(GameState::options.confine_cursor);
    EXPECT_FLOAT_EQ(GameState::options.weapon_model_value_a, GameState::default_weapon_model_value);
  }
}

// A writer killed at any point of a save loop leaves a slot that loads to one of the profiles it
// wrote, never to a fresh one.
TEST_F(ProfileSaveTest, KilledWriterNeverLeavesAnUnloadableSlot) {
  GameState::NewSaveData(1, 1);
  GameState::balance = 1000;
  ASSERT_TRUE(GameState::SaveGame(1));
  std::mt19937 rng(12345);
  int last_seen = 1000;
  for (int round = 0; round < 25; ++round) {
    // The child says when its first save is whole, so that a slow machine still kills it in the
    // middle of later saves rather than always before the first.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      for (int i = 1; i < 1000000; ++i) {
        GameState::balance = last_seen + i;
        GameState::SaveGame(1);
        if (i == 1) {
          const char byte = 1;
          if (write(ready[1], &byte, 1) != 1) _exit(1);
          close(ready[1]);
        }
      }
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(500, 40000)(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    GameState::balance = -1;
    GameState::LoadGame(1, 0);
    ASSERT_GE(GameState::balance, last_seen) << "round " << round;
    EXPECT_EQ(GameState::stats.game_variant, 1);
    EXPECT_FALSE(engine::File::Exists(SaveFiles::DamagedPath(SavePath(1))));
    last_seen = GameState::balance;
  }
  EXPECT_GT(last_seen, 1000);
}

}  // namespace
}  // namespace game::testing
