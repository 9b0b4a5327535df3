// The run start set-up of the registry: its sources in their order, the constellation rows and the
// health inversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/content_loader.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/other_tables.h"
#include "src/run/character_stats.h"
#include "src/run/enemy_modifier_effect.h"
#include "src/run/item_effects.h"
#include "src/run/player_effects.h"
#include "src/run/revive_effect.h"
#include "src/run/skill_tree.h"
#include "src/run/stat_effect.h"
#include "tests/src/run/run_fixture.h"
#include "tests/src/run/scene_host.h"

namespace game {
namespace {

using testing::RunModifiersTest;

// Adds to the shared fixture what the run start needs: tables parsed from JSON text, a call that
// starts a run, and a look-up by key in the stored records. The tables and selections are statics
// of GameState, so a test fills them first and calls Init last.
class RunSetupTest : public RunModifiersTest {
 protected:
  // Takes the JSON through the content loader's text build, so a table reaches the set-up as a
  // parsed asset and not as a hand-built object. A failed build is reported with its first error
  // but does not stop the test; the inner check keeps front() off an empty error list.
  template <class T>
  static engine::Ref<T> Load(const std::string& json) {
    engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/test.json", "asset");
    EXPECT_TRUE(build.ok()) << (build.errors.empty() ? "" : build.errors.front());
    return build.asset.As<T>();
  }
  // CharacterStats::active is static and outlives the fixture object. It is reset here so that the
  // halved max_health_multiplier of the health inversion test does not reach the next test.
  void TearDown() override {
    CharacterStats::active = {};
    RunModifiersTest::TearDown();
  }
  static void Init(int constellation = 0) { RunModifiers::InitRun(Reg(), constellation); }
  // Returns a copy of the first stored record with the key. When there is none the result is a
  // default record with stat_key 0, which is how a test proves absence; a stored record of key 0
  // would look the same.
  static ModifierRecord Find(int key) {
    for (const ModifierRecord& r : Stored())
      if (r.stat_key == key) return r;
    return {};
  }
};

// Compares the whole stored list, so an additional record, a missing one or a changed order fails
// as surely as a wrong value. The later tests lean on this order: they skip positions 0 and 1 as
// the built-ins.
TEST_F(RunSetupTest, ANewRunHoldsTheTwoBuiltInRecordsAndItsLevelsConstellation) {
  GameState::player_tuning_value = 9.0f;  // left by an earlier run
  // The multipliers are static as well, so a value from the last run would go on scaling key 2
  // unless the set-up puts it back to 1.
  RunModifiers::key_multipliers[2] = -3.0f;
  Init(4);
  EXPECT_EQ(Stored(), (std::vector<ModifierRecord>{ModifierRecord(3, 0, 0), ModifierRecord(73, 0.05f, 0, 0, 0, 0, 0, 22, 1.0f)}));
  EXPECT_TRUE(GameState::constellations_active[4]);
  EXPECT_EQ(GameState::run_modifier_int, 1);
  EXPECT_EQ(RunModifiers::key_multipliers[2], 1.0f);
  EXPECT_FLOAT_EQ(GameState::player_tuning_value, GameStateData::kDefaultPlayerTuningValue);

  // Variant B leaves constellation 0 as it was; variant A sets it.
  GameState::constellations_active.assign(kConstellationCount, false);
  GameState::stats.game_variant = 1;
  Init(0);
  EXPECT_FALSE(GameState::constellations_active[0]);
  // The Init(4) above left a 1 here, so reading 0 proves that the set-up writes the value on each
  // start and does not merely raise it.
  EXPECT_EQ(GameState::run_modifier_int, 0);
  GameState::stats.game_variant = 0;
  Init(0);
  EXPECT_TRUE(GameState::constellations_active[0]);
  EXPECT_EQ(GameState::run_modifier_int, 1);
}

// Fills four sources before a single Init and gives each its own stat keys, so a wrong value
// points straight at the source that caused it.
TEST_F(RunSetupTest, PrestigeCharacterItemsStatUpgradesAndEquipment) {
  GameState::prestige_table = Load<PrestigeDataTable>(R"({"asset": "PrestigeDataTable", "fields": {"map": {"pairs": [
    {"key": 6, "value": {"prestige_levels": [
      {"execution_modifier": [{"stat_key": 10, "percent_value": 5}]},
      {"execution_modifier": [{"stat_key": 11, "percent_value": 5}]},
      {"execution_modifier": [{"stat_key": 12, "flat_value": 2}], "effects": {"effects": [
        {"type": "StatEffect", "fields": {"event_id": 16, "type": "GrantGold", "value": 1}}]}}]}}]}}})");
  // The flags pair with prestige_levels by position: true, false, true lets in levels 0 and 2
  // (keys 10 and 12) and keeps out level 1 (key 11).
  GameState::run_flags_3 = {true, false, true};
  GameState::character_item_table = Load<CharacterItemDataTable>(R"({"asset": "CharacterItemDataTable", "fields": {"map": {"pairs": [
    {"key": 5, "value": {"name": "n", "run_modifiers": [{"stat_key": 20, "flat_value": 1}]}}]}}})");
  // Item 5 sits in two of the three slots, so its +1 on key 20 is added twice and merges to 2. The
  // slot with id 0, for which the table has no row, adds nothing.
  GameState::selected_items = {CharacterItemId{5}, CharacterItemId{0}, CharacterItemId{5}};
  GameState::stat_effect_table = Load<StatEffectTable>(R"({"asset": "StatEffectTable", "fields": {"map": {"pairs": [
    {"key": 4, "value": {"stat_key": 13, "flat_value": 0.01}}]}}})");
  // Levels are looked up by the upgrade's table key: position 4 belongs to row 4, and level 3
  // times 0.01 gives the 0.03 expected below.
  GameState::stats.item_levels.assign(12, 0);
  GameState::stats.item_levels[4] = 3;
  // The null between the two effects is deliberate input: the set-up has to pass over it and still
  // register the effect behind it.
  GameState::inventory_item_table = Load<InventoryItemTable>(R"({"asset": "InventoryItemTable", "fields": {"map": {"pairs": [
    {"key": 2, "value": {"name": "n", "run_modifiers": [{"stat_key": 30, "flat_value": 4}], "effects": {"effects": [
      {"type": "AddRecordsEffect", "fields": {"event_id": 1, "records": [{"stat_key": 31, "flat_value": 1}], "max_uses": 1}},
      null,
      {"type": "SpawnWeaponEffect", "fields": {"event_id": 5, "weapon_id": 3}}]}}}]}}})");
  GameState::inventory_entries = {InventoryEntry{InventoryItemId{2}}};
  // These are positions in inventory_entries, not item ids: 0 picks the first entry, which holds
  // item 2, and -1 marks an empty slot.
  GameState::equipped_items = {-1, 0, -1};

  Init(0);
  EXPECT_EQ(Find(10).percent_value, 5.0f);
  EXPECT_EQ(Find(11).stat_key, 0) << "prestige level 1 is not in force";
  EXPECT_EQ(Find(12).flat_value, 2.0f);
  EXPECT_EQ(Find(20).flat_value, 2.0f) << "each equipped copy adds its records";
  EXPECT_FLOAT_EQ(Find(13).flat_value, 0.03f) << "upgrade 4 at level 3 merges into one record";
  EXPECT_EQ(Find(30).flat_value, 4.0f);
  // An ASSERT and not an EXPECT, because the lines below index owners[1] and owners[2] and must
  // not run on a shorter list. The null effect is not counted.
  ASSERT_EQ(Reg().owners.size(), 3u);  // the prestige effect and the two equipment effects

  // Equipment effects: a class with run state is a fresh copy each run; a stateless one the
  // authored object itself.
  const auto& authored = *GameState::inventory_item_table->Get(InventoryItemId{2}).effects.effects();
  // The two lists are offset: owner 0 is the prestige effect, so authored effect 0 is owner 1, and
  // authored effect 2 is owner 2 because the null takes no place.
  EXPECT_NE(Reg().owners[1], authored[0].get());
  EXPECT_EQ(Reg().owners[2], authored[2].get());
  // The effect answers event 1 and has max_uses 1, so the first call adds 1 to key 31 and the
  // second adds nothing. Without the limit the sum would be 2.
  RunModifiers::NotifyModifierOwners(1);
  RunModifiers::NotifyModifierOwners(1);
  EXPECT_EQ(Find(31).flat_value, 1.0f);
  Init(0);  // the next run: its copy starts with no use spent
  RunModifiers::NotifyModifierOwners(1);
  // The value 1 proves two things at once: records kept from the last run would make it 2, and a
  // use count carried over would leave it at 0.
  EXPECT_EQ(Find(31).flat_value, 1.0f);
  // The uses were spent on the copies. If the authored object had been counted up, the table
  // itself would carry run state into later runs.
  EXPECT_EQ(dynamic_cast<AddRecordsEffect&>(*authored[0]).used, 0);
}

// Builds the object tree the set-up walks: a track with an art child that carries no node, and a
// nodes child with one object per node. Both nodes add 1 to key 8, so the sum tells how many of
// them were reached.
TEST_F(RunSetupTest, EveryNodeOfTheProgressTrackContributes) {
  auto track = MakeObject("track");
  MakeObject("art", track->transform());
  auto nodes = MakeObject("nodes", track->transform());
  for (int i = 0; i < 2; ++i) {
    auto node = MakeWith<ProgressTrackNode>("node", nodes->transform());
    // Gives required levels 0 and 50. No level is set up to meet the 50, yet the second node
    // counts, hence the sum of 2.
    node->required_level = 50.0f * static_cast<float>(i);
    node->bundle.records = {ModifierRecord(8, 1.0f, 0.0f)};
  }
  auto characters = engine::detail::NewObject<CharacterDataTable>();
  CharacterData data;
  data.progress_object = track;
  characters->map.Add(CharacterKind{0}, data);
  GameState::character_data_table = characters;
  GameState::selected_character = 0;
  Init(0);
  EXPECT_EQ(Find(8).flat_value, 2.0f) << "the required level gates only items";
}

// The rows of table 2: which records and effect classes a constellation adds, by variant.
struct RowCase {
  // Becomes the last part of the test name through the lambda below, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  // Used as the table key, as the index of the active flag and as the argument of Init. The flag
  // vector is indexed without a check, so the id must be below its size.
  int id;
  bool variant_b;
  std::vector<int> keys;     // stored keys besides the built-ins, in order
  int effects_registered;
};

// Joins the table and start-up helpers with the parameter interface, so that TEST_P bodies can
// call Load and Init directly.
class ConstellationRowTest : public RunSetupTest, public ::testing::WithParamInterface<RowCase> {};

// The authored constellation is the same for each case and only its id changes, so any difference
// in the result comes from the row chosen by id and variant.
TEST_P(ConstellationRowTest, AddsItsRow) {
  const RowCase& c = GetParam();
  // Key 40 appears twice, first with 1 and then with 2, so that a row naming it twice can be told
  // from one naming it once. The other keys occur once.
  GameState::constellation_table = Load<ConstellationTable>(R"({"asset": "ConstellationTable", "fields": {"map": {"pairs": [)"
      R"({"key": )" + std::to_string(c.id) + R"(, "value": {"name": "c", "modifiers": [
        {"stat_key": 40, "flat_value": 1}, {"stat_key": 24, "flat_value": 1}, {"stat_key": 40, "flat_value": 2},
        {"stat_key": 55, "flat_value": 1}, {"stat_key": 56, "flat_value": 1}, {"stat_key": 71, "percent_value": 10}],
      "effects": {"effects": [
        {"type": "EnemyModifierEffect", "fields": {"event_id": 3}},
        {"type": "ReviveEffect", "fields": {"event_id": 4}},
        {"type": "StatEffect", "fields": {"event_id": 9}}]}}}]}}})");
  GameState::stats.game_variant = c.variant_b ? 1 : 0;
  // In variant B the set-up can leave the flag as it finds it, as the first test shows for
  // constellation 0, so it is raised by hand for both variants.
  GameState::constellations_active[static_cast<std::size_t>(c.id)] = true;
  Init(c.id);
  std::vector<int> keys;
  // Starts behind the two built-in records. This holds because none of the authored keys equals 3
  // or 73, so nothing can merge into a built-in.
  for (std::size_t i = 2; i < Stored().size(); ++i) keys.push_back(Stored()[i].stat_key);
  EXPECT_EQ(keys, c.keys);
  EXPECT_EQ(static_cast<int>(Reg().owners.size()), c.effects_registered);
}

// Constellation 1 appears in both variants: A takes keys 55 and 56 with no effect, B takes key 71
// with one. The "everything" cases turn six authored records into five keys, because the two of
// key 40 merge.
INSTANTIATE_TEST_SUITE_P(
    Rows, ConstellationRowTest,
    ::testing::Values(RowCase{"a1_two_records", 1, false, {55, 56}, 0},
                      RowCase{"b1_record_and_enemy_effect", 1, true, {71}, 1},
                      RowCase{"a2_revive", 2, false, {}, 1},
                      // The second mention of 40 takes the second key-40 record, which merges.
                      RowCase{"a17_second_record_of_a_key", 17, false, {24, 40}, 0},
                      // Constellation 11 has no death countdown in its list: nothing registers.
                      RowCase{"a11_missing_class", 11, false, {}, 0},
                      // A listed key the constellation lacks adds an all-zero record (key 0).
                      RowCase{"a23_missing_key", 23, false, {0}, 0},
                      RowCase{"a10_everything", 10, false, {40, 24, 55, 56, 71}, 3},
                      RowCase{"a30_everything", 30, false, {40, 24, 55, 56, 71}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// Every row of table 2 in both variants, on a constellation that holds a record of every key the
// rows name (key 40 twice) and one effect of each class (the enemy modifier twice). Effects are
// written E (enemy modifier), R (revive), S (stat) and D (death countdown).
struct TableRow {
  int id;
  // Expected keys in stored order, after merging and without the two built-ins. The order is part
  // of the check.
  std::vector<int> keys_a;
  // One letter per registered owner, in order of registration; "EE" means that both enemy
  // modifiers were registered, and an empty string that none of the effects was.
  std::string effects_a;
  std::vector<int> keys_b;
  std::string effects_b;
};

TEST_F(RunSetupTest, EveryRowOfTheConstellationTableAddsItsEntriesInEachVariant) {
  // Each key named by a row has to be in this list, since a listed key the constellation lacks
  // would add an all-zero record. The order differs from the rows on purpose: 10 stands before 14
  // here, while row 19 in variant A expects 14 first, so the row decides the order.
  const std::vector<int> listed = {55, 56, 71, 3, 4, 80, 64, 46, 37, 18, 20, 57, 58, 74, 75, 10, 59, 76,
                                   77, 78, 72, 7, 21, 22, 30, 98, 47, 48, 24, 40, 40, 50, 51, 52, 9, 26,
                                   14, 27, 28, 29, 79, 81, 82, 83, 84, 85};
  std::string modifiers;
  for (std::size_t i = 0; i < listed.size(); ++i)
    modifiers += (i ? ", " : "") + std::string(R"({"stat_key": )") + std::to_string(listed[i]) +
                 R"(, "flat_value": 1, "sub_key": 1})";  // a sub-key of their own: no merge with the built-ins
  std::vector<int> everything;  // list order, the second key-40 record merged into the first
  for (int key : listed)
    if (std::find(everything.begin(), everything.end(), key) == everything.end()) everything.push_back(key);
  // The letters follow the order in which the effects are authored in the JSON below; change both
  // together.
  const std::string all_effects = "EERSD";
  // Rows 10, 13 and 26 take all records and effects in both variants. Others differ by variant,
  // such as row 15: two enemy modifiers in A, but two records and no effect in B.
  const std::vector<TableRow> rows = {
      {0, {}, "", {}, ""},
      {1, {55, 56}, "", {71}, "E"},
      {2, {}, "R", {71}, "R"},
      {3, {3}, "E", {3}, "E"},
      {4, {3, 4}, "", {80, 64}, ""},
      {5, {46}, "", {37}, ""},
      {6, {}, "E", {}, "E"},
      {7, {18, 20}, "", {18, 20}, ""},
      {8, {57, 58}, "", {57, 74, 75, 10, 71}, ""},
      {9, {57, 59}, "", {57, 76, 77, 78, 71}, ""},
      {10, everything, all_effects, everything, all_effects},
      {11, {}, "D", {72, 7}, ""},
      {12, {}, "E", {}, "E"},
      {13, everything, all_effects, everything, all_effects},
      {14, {21, 22, 30}, "", {21, 22, 30}, ""},
      {15, {}, "EE", {3, 98}, ""},
      {16, {47, 48}, "S", {47, 48}, "S"},
      {17, {24, 40}, "", {24, 40}, ""},
      {18, {50, 51, 52, 9}, "", {26, 71}, ""},
      {19, {14, 10, 27, 28, 29}, "", {29, 79}, ""},
      {20, {71}, "E", {71}, "E"},
      {21, {71, 81}, "", {71, 81}, ""},
      {22, {71, 82}, "", {71, 82}, ""},
      {23, {83}, "", {83}, ""},
      {24, {84, 71}, "", {84, 71}, ""},
      {25, {85, 71}, "", {85, 71}, ""},
      {26, everything, all_effects, everything, all_effects}};
  // Runs 27 rows in two variants, so 54 starts in one process. Anything a start failed to clear
  // would turn up as a surplus key or letter in the next one.
  for (const TableRow& row : rows) {
    for (const bool variant_b : {false, true}) {
      GameState::constellation_table = Load<ConstellationTable>(
          R"({"asset": "ConstellationTable", "fields": {"map": {"pairs": [{"key": )" + std::to_string(row.id) +
          R"(, "value": {"name": "c", "modifiers": [)" + modifiers + R"(], "effects": {"effects": [
            {"type": "EnemyModifierEffect", "fields": {"event_id": 3}},
            {"type": "EnemyModifierEffect", "fields": {"event_id": 3}},
            {"type": "ReviveEffect", "fields": {"event_id": 4}},
            {"type": "StatEffect", "fields": {"event_id": 9}},
            {"type": "DeathCountdownEffect", "fields": {"event_id": 12}}]}}}]}}})");
      GameState::stats.game_variant = variant_b ? 1 : 0;
      // Lowers the flags raised by earlier passes, so that just the constellation of this row is
      // active when the set-up runs.
      GameState::constellations_active.assign(kConstellationCount, false);
      GameState::constellations_active[static_cast<std::size_t>(row.id)] = true;
      Init(row.id);
      std::vector<int> keys;
      for (std::size_t i = 2; i < Stored().size(); ++i) keys.push_back(Stored()[i].stat_key);
      std::string effects;
      for (const RunEffect* e : Reg().owners) {
        // Turns each owner into its letter by its dynamic type. An owner of some other class adds
        // '?', so it breaks the comparison and is not silently passed over.
        if (dynamic_cast<const EnemyModifierEffect*>(e) != nullptr) effects += 'E';
        else if (dynamic_cast<const ReviveEffect*>(e) != nullptr) effects += 'R';
        else if (dynamic_cast<const StatEffect*>(e) != nullptr) effects += 'S';
        else if (dynamic_cast<const DeathCountdownEffect*>(e) != nullptr) effects += 'D';
        else effects += '?';
      }
      const char* variant = variant_b ? "B" : "A";
      // EXPECT lets the loop go on after a mismatch, so one run of the test lists all failing
      // rows, each named by number and variant.
      EXPECT_EQ(keys, variant_b ? row.keys_b : row.keys_a) << "row " << row.id << ", variant " << variant;
      EXPECT_EQ(effects, variant_b ? row.effects_b : row.effects_a) << "row " << row.id << ", variant " << variant;
    }
  }
}

// The order is the point: the item's +20 is stored during Init, the inversion is switched on
// afterwards, and only then is +10 added. The old record keeps its full 20.
TEST_F(RunSetupTest, HealthInversionScalesOnlyTheRecordsAddedAfterTheSetUp) {
  GameState::character_item_table = Load<CharacterItemDataTable>(R"({"asset": "CharacterItemDataTable", "fields": {"map": {"pairs": [
    {"key": 5, "value": {"name": "n", "run_modifiers": [{"stat_key": 2, "flat_value": 20}]}}]}}})");
  GameState::selected_items = {CharacterItemId{5}, CharacterItemId{0}, CharacterItemId{0}};
  CharacterStats::active.max_health_multiplier = 0.5f;
  Init(0);
  EXPECT_EQ(Find(2).flat_value, 20.0f);
  // With a max_health_multiplier of 0.5 the call returns -0.5, the factor for later key 2 records:
  // 10 times -0.5 is -5, and 20 - 5 gives 15.
  EXPECT_EQ(RunModifiers::ApplyHealthInversion(), -0.5f);
  RunModifiers::AddModifier(ModifierRecord(2, 10.0f, 0.0f));
  EXPECT_EQ(Find(2).flat_value, 15.0f) << "a later +10 is stored as -5";
}

}  // namespace
}  // namespace game
