// Lookup families of the data tables, the weapon level map, descriptions and argument building.
#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "src/arena/game_manager.h"
#include "src/core/character_tables.h"
#include "src/core/other_tables.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// An effect that answers its description with its one number; for tests only.
class ArgsEffect : public RunEffect {
 public:
  float number = 0.0f;
  bool answers = true;
  // No value at all (nullopt) means the effect declines to answer, which callers must treat
  // differently from a value of 0.
  std::optional<std::vector<engine::Boxed>> GetDescriptionArgs(const std::string&) const override {
    if (!answers) return std::nullopt;
    return std::vector<engine::Boxed>{number};
  }
  // Chaining RunEffect::fields lets content set inherited fields such as event_id next to number
  // and answers. The loader matches JSON keys against these names, so renaming one breaks the JSON
  // texts below.
  static inline const engine::FieldTable<ArgsEffect> fields{
      RunEffect::fields, {{"number", &ArgsEffect::number}, {"answers", &ArgsEffect::answers}}};
};
// Makes the type known to the loader by name, so that "type": "ArgsEffect" in JSON builds this
// class where a RunEffect is expected.
ENGINE_POLYMORPHIC(RunEffect, ArgsEffect);

class TablesTest : public testing::GameStateTest {
 protected:
  // These GameState members are static and would outlive the test that set them. They are cleared
  // before the base fixture takes down the rest, so that no table reaches the next test.
  void TearDown() override {
    GameState::run_item_table = {};
    GameState::game_manager = {};
    GameStateTest::TearDown();
  }
};

// Every table here is empty, so each lookup has to take its miss path: value lookups give a
// default record, pointer lookups give null, and the passive texts give their named constants.
TEST_F(TablesTest, AbsentKeysGiveZeroRecordsAndStatedDefaults) {
  auto weaponary = engine::detail::NewObject<WeaponaryTable>();
  auto classes = engine::detail::NewObject<WeaponClassTable>();
  auto stats = engine::detail::NewObject<WeaponStatsTable>();
  auto enemies = engine::detail::NewObject<EnemyAttributesTable>();
  auto percents = engine::detail::NewObject<EnemyPercentTable>();
  auto constellations = engine::detail::NewObject<ConstellationTable>();
  auto passives = engine::detail::NewObject<StartingPassiveTable>();
  auto prestige = engine::detail::NewObject<PrestigeDataTable>();

  EXPECT_TRUE(weaponary->GetByWeaponId(5).name.empty());
  EXPECT_EQ(weaponary->GetByWeaponId(5).category, 0);
  EXPECT_TRUE(classes->GetClassIds(WeaponId{3}).empty());
  EXPECT_FALSE(classes->HasClass(WeaponId{3}, 0));
  // A missing record fails even the empty requirement, whereas ClassQueries expects true for the
  // same empty list once the record exists.
  EXPECT_FALSE(classes->HasAllClasses(WeaponId{3}, {}));
  EXPECT_FALSE(classes->GetPrefab(WeaponId{3}));
  EXPECT_EQ(stats->GetStartUpgrade(WeaponId{3}), WeaponUpgradeId::None);
  EXPECT_EQ(stats->GetUpgradeOptions(WeaponId{3}), nullptr);
  EXPECT_EQ(stats->GetUpgradeOptionCount(WeaponId{3}), 0);
  EXPECT_EQ(stats->Get(WeaponId{3}).value_21, 0);
  EXPECT_EQ(enemies->Get(EnemyKind{7}).acceleration, 0.0f);
  EXPECT_EQ(percents->Get(EnemyKind{7}), 0.0f);
  EXPECT_TRUE(constellations->Get(ConstellationId{36}).name.empty());
  EXPECT_EQ(passives->GetName(CharacterId{4}), StartingPassiveTable::kFallbackName);
  EXPECT_EQ(passives->GetDescription(CharacterId{4}), StartingPassiveTable::kDefaultText);
  EXPECT_EQ(passives->GetLevelRecord(CharacterId{4}), CharacterStatBlock{});
  EXPECT_EQ(prestige->Get(CharacterId{4}), nullptr);
}

TEST_F(TablesTest, WeaponaryKeyIsWeaponPlusOne) {
  auto table = engine::detail::NewObject<WeaponaryTable>();
  // Key 0 serves as the fallback record, 1 is the key of weapon 0, and 79 is that of weapon 78,
  // the highest weapon with a record here.
  for (int key : {0, 1, 79}) {
    Weaponary w;
    w.name = "key" + std::to_string(key);
    w.variants = {1};
    table->map.Add(static_cast<WeaponaryKey>(key), w);
  }
  EXPECT_EQ(table->GetByWeaponId(0).name, "key1");
  EXPECT_EQ(table->GetByWeaponId(78).name, "key79");
  // Weapons 79 and 200 lead to keys 80 and 201, which are absent, so key 0 answers. Weapon -1
  // leads to key 0 itself. The streamed value tells which id failed.
  for (int other : {79, -1, 200}) EXPECT_EQ(table->GetByWeaponId(other).name, "key0") << other;
  EXPECT_TRUE(table->HasKeyForWeapon(1, 0));
  EXPECT_FALSE(table->HasKeyForWeapon(0, 0));
  // A default record holds no variants, so even the value 0 must not count as contained in it.
  EXPECT_FALSE(WeaponaryTable::RecordContains(0, Weaponary{}));
}

TEST_F(TablesTest, ClassQueries) {
  auto table = engine::detail::NewObject<WeaponClassTable>();
  WeaponClassRecord r;
  r.classes = {WeaponClass{2}, WeaponClass{4}};
  table->map.Add(WeaponId{9}, r);
  EXPECT_TRUE(table->HasClass(WeaponId{9}, 4));
  EXPECT_FALSE(table->HasClass(WeaponId{9}, 3));
  // With a record present, an empty requirement is met by default. The order of the required
  // classes does not matter, but a single absent one, such as 3 below, fails the whole query.
  EXPECT_TRUE(table->HasAllClasses(WeaponId{9}, {}));
  EXPECT_TRUE(table->HasAllClasses(WeaponId{9}, {4, 2}));
  EXPECT_FALSE(table->HasAllClasses(WeaponId{9}, {2, 3}));
}

// Builds one level row from (upgrade id, count) pairs. Repeated ids are kept as separate entries,
// which the merge cases depend on.
WeaponLevelRow Row(bool merge, std::vector<std::pair<int, int>> pairs) {
  WeaponLevelRow row;
  row.merge_with_previous = merge;
  for (auto [u, c] : pairs) row.upgrades.push_back({static_cast<WeaponUpgradeId>(u), c});
  return row;
}

TEST_F(TablesTest, LevelMapMergesAndKeepsDuplicates) {
  auto table = engine::detail::NewObject<WeaponItemTable>();
  WeaponItemRecord r;
  // Level 1 builds on level 0, level 2 starts afresh, and level 3 builds on level 2. Upgrade ids
  // repeat both inside a row and across rows, to separate copying, summing and appending.
  r.levels = {Row(false, {{0, 1}, {0, 2}}), Row(true, {{0, 3}, {5, 1}}), Row(false, {{1, 1}}),
              Row(true, {{7, 1}, {7, 2}})};
  // Slot 8 of the stat values is what price() reads further down, so this shows that a merging row
  // keeps its own stats.
  r.levels[1].stats.values[8] = 40.0f;
  table->map.Add(WeaponId{3}, r);
  WeaponItemRecord first;
  first.levels = {Row(true, {{2, 1}, {2, 4}})};
  table->map.Add(WeaponId{0}, first);

  WeaponLevelMap map;
  WeaponItemTable::BuildLevelMap(*table, map);
  // Only the weapons that have a record get an entry. Weapon 1 lies between ids 0 and 3 and must
  // not be filled in.
  ASSERT_EQ(map.Count(), 2);
  EXPECT_FALSE(map.ContainsKey(WeaponId{1}));

  const auto levels = map.GetItem(WeaponId{3}).levels;
  ASSERT_EQ(levels.size(), 4u);
  // Labels count from zero by the row's position, whether or not the row merges.
  EXPECT_EQ(levels[0].label, "Level 0");
  EXPECT_EQ(levels[3].label, "Level 3");
  // No merge: both pairs kept.
  EXPECT_EQ(levels[0].upgrades, (std::vector<LevelUpgrade>{{"Damage", WeaponUpgradeId{0}, 1}, {"Damage", WeaponUpgradeId{0}, 2}}));
  // Merge: every copied entry of upgrade 0 gains 3; upgrade 5 is appended.
  EXPECT_EQ(levels[1].upgrades,
            (std::vector<LevelUpgrade>{{"Damage", WeaponUpgradeId{0}, 4}, {"Damage", WeaponUpgradeId{0}, 5},
                                       {"ProjectileSpeed", WeaponUpgradeId{5}, 1}}));
  EXPECT_EQ(levels[1].stats.price(), 40.0f);
  // Without the merge flag nothing carries over: upgrades 0 and 5 of the earlier levels are gone,
  // and level 3 then merges with this shorter list.
  EXPECT_EQ(levels[2].upgrades, (std::vector<LevelUpgrade>{{"ReloadSpeed", WeaponUpgradeId{1}, 1}}));
  // A merging row naming a new upgrade twice sums it and leaves an unfilled entry at the end.
  EXPECT_EQ(levels[3].upgrades,
            (std::vector<LevelUpgrade>{{"ReloadSpeed", WeaponUpgradeId{1}, 1}, {"ExtraProjectile", WeaponUpgradeId{7}, 3},
                                       {"", WeaponUpgradeId{0}, 0}}));
  // A first row with the merge flag merges within itself.
  EXPECT_EQ(map.GetItem(WeaponId{0}).levels[0].upgrades,
            (std::vector<LevelUpgrade>{{"ReloadAmount", WeaponUpgradeId{2}, 5}, {"", WeaponUpgradeId{0}, 0}}));
}

struct StepCase {
  int count;
  float distance;
  float expected;
};
class StepBonusTest : public ::testing::TestWithParam<StepCase> {};
// The arguments are a count, the thresholds, the factor of each threshold, the distance and the
// base value. At distance 15 the threshold 10 is too low, so 20 is picked and gives 0.25 * 8 = 2.
TEST_P(StepBonusTest, PicksFirstThresholdAtOrAbove) {
  const StepCase c = GetParam();
  EXPECT_FLOAT_EQ(StepBonus(c.count, {10.0f, 20.0f}, {0.5f, 0.25f}, c.distance, 8.0f), c.expected);
}
// Distance 10 checks that a threshold includes its own value (0.5 * 8 = 4), and 20.5 lies past the
// last threshold and gives nothing. A count of 0 gives 0 even at a distance that has a threshold.
INSTANTIATE_TEST_SUITE_P(Cases, StepBonusTest,
                         ::testing::Values(StepCase{1, 0.0f, 4.0f}, StepCase{1, 10.0f, 4.0f}, StepCase{1, 15.0f, 2.0f},
                                           StepCase{1, 20.5f, 0.0f}, StepCase{0, 5.0f, 0.0f}));

TEST_F(TablesTest, PassiveDescriptionAndBlockFollowThePassiveLevel) {
  auto table = engine::detail::NewObject<StartingPassiveTable>();
  StartingPassive p;
  p.name = "hero";
  p.description = {"one", "two", "three"};
  CharacterStatBlock b0, b1, b2;
  b0.luck_bonus = 10;
  b1.luck_bonus = 11;
  b2.luck_bonus = 12;
  p.levels = {b0, b1, b2};
  table->map.Add(CharacterId{2}, p);
  StartingPassive single = p;
  // This character has the same three texts but only one stat block, to test a passive level
  // beyond the end of the block list.
  single.levels = {b0};
  table->map.Add(CharacterId{3}, single);
  // Indexed by character id: character 2 starts at level 0, while character 3 is already at 5.
  GameState::stats.character_values = {0, 0, 0, 5};

  EXPECT_EQ(table->GetDescription(CharacterId{2}), "one");
  EXPECT_EQ(table->GetLevelRecord(CharacterId{2}).luck_bonus, 10);
  GameState::stats.character_values[2] = 1;
  EXPECT_EQ(table->GetDescription(CharacterId{2}), "one - two");
  // Level 5 gives the same result as level 1: the text stops at "two" and the block at b1,
  // although a third of each exists.
  GameState::stats.character_values[2] = 5;
  EXPECT_EQ(table->GetDescription(CharacterId{2}), "one - two");
  EXPECT_EQ(table->GetLevelRecord(CharacterId{2}).luck_bonus, 11);
  // Character 3 has the value 5 but a single block, so the lookup falls back to that block instead
  // of reading past the list.
  EXPECT_EQ(table->GetLevelRecord(CharacterId{3}).luck_bonus, 10);
  EXPECT_EQ(table->GetName(CharacterId{2}), "hero");
}

TEST_F(TablesTest, CharacterOrderFollowsTheVariant) {
  GameState::stats.game_variant = 1;
  ASSERT_EQ(StartingPassiveTable::GetCharacterOrder().size(), 17u);
  EXPECT_EQ(StartingPassiveTable::GetCharacterAt(16), StartingPassiveTable::CharacterOrderB().back());
  // With 17 entries the last valid index is 16, so index 17 is the first one out of range and
  // gives -1 instead of a character.
  EXPECT_EQ(StartingPassiveTable::GetCharacterAt(17), -1);
  // Character 0 is not part of this variant's order, so its search gives -1. In variant 0 the same
  // character is found at index 0.
  EXPECT_EQ(StartingPassiveTable::IndexOfCharacter(CharacterId{0}), -1);
  GameState::stats.game_variant = 0;
  ASSERT_EQ(StartingPassiveTable::GetCharacterOrder().size(), 26u);
  EXPECT_EQ(StartingPassiveTable::GetCharacterAt(25), 25);
  EXPECT_EQ(StartingPassiveTable::IndexOfCharacter(CharacterId{0}), 0);
}

TEST_F(TablesTest, ScaledValueUsesPercentForStatKeyThree) {
  auto table = engine::detail::NewObject<StatEffectTable>();
  // The record takes the stat key, the flat value and the percent value. Both records carry the
  // same two numbers, so the results show which one was used.
  table->map.Add(StatEffectId{0}, ModifierRecord(3, 2.0f, 7.0f));
  table->map.Add(StatEffectId{1}, ModifierRecord(8, 2.0f, 7.0f));
  // Levels are indexed by effect id. Effect 0 gives 3 * 7 = 21 from its percent value, and effect
  // 1 gives 4 * 2 = 8 from its flat value. Effect 2 has a level of 9 but still gives 0.
  GameState::stats.item_levels = {3, 4, 9};
  EXPECT_FLOAT_EQ(table->GetScaledValue(0), 21.0f);
  EXPECT_FLOAT_EQ(table->GetScaledValue(1), 8.0f);
  EXPECT_FLOAT_EQ(table->GetScaledValue(2), 0.0f);  // no record
  EXPECT_FLOAT_EQ(table->GetScaledValue(3), 0.0f);  // no level: logged, not a crash
  EXPECT_FALSE(LoggedOfType(engine::LogType::Error).empty());
}

TEST_F(TablesTest, IconsAndDiscsDegradeWithALoggedError) {
  auto icons = engine::detail::NewObject<IconTable>();
  icons->map.Add(IconId{1}, FBIcon_Info{{}, "tip"});
  EXPECT_EQ(icons->GetTooltip(IconId{1}), "tip");
  EXPECT_EQ(icons->GetTooltip(IconId{2}), "");
  auto discs = engine::detail::NewObject<VinylDiscList>();
  EXPECT_EQ(discs->GetRandom().title, "");
  // One error comes from the missing icon and one from the empty disc list. The tooltip that was
  // found must log nothing, or the count would be higher.
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 2u);
  discs->discs = {{"a", {}, {}}, {"b", {}, {}}};
  // The pick is random, so it is repeated. Both titles are non-empty, so an empty one would mean
  // that the pick missed the list.
  for (int i = 0; i < 20; ++i) EXPECT_NE(discs->GetRandom().title, "");
}

// --- Run items ---

RunItemData Item(std::string name, std::string subtitle, int unlock_a, int unlock_b) {
  RunItemData r;
  r.name = std::move(name);
  r.subtitle = std::move(subtitle);
  r.unlock_a = unlock_a;
  r.unlock_b = unlock_b;
  return r;
}

TEST_F(TablesTest, RunItemTextsAndFindByUnlock) {
  auto table = engine::detail::NewObject<RunItemDataTable>();
  // The keys are added out of numeric order on purpose: the searches below must return the first
  // match in insertion order, not the lowest key.
  table->map.Add(RunItemId{4}, Item("a", "x", 0, 7));
  table->map.Add(RunItemId{2}, Item("b", "y", 9, 7));
  table->map.Add(RunItemId{6}, Item("c", "z", 9, 0));
  EXPECT_EQ(table->GetText(RunItemId{2}), "b - y");
  RunItemId id{99};
  // Items 2 and 6 both have 9 as unlock_a, and item 2 was added first. The id starts at 99 to
  // prove that the call writes it.
  EXPECT_EQ(table->FindRecordA(9, id).name, "b");
  EXPECT_EQ(id, RunItemId{2});
  EXPECT_EQ(table->FindRecordB(7, id).name, "a");
  EXPECT_EQ(id, RunItemId{4});
  EXPECT_TRUE(table->FindRecordB(55, id).name.empty());
  // A miss resets the id to 0 and does not leave the 4 from the previous search, so the caller
  // must look at the record to tell a miss from item 0.
  EXPECT_EQ(id, RunItemId{0});
  // Both items with 7 as unlock_b are joined in insertion order, each as its name and subtitle.
  EXPECT_EQ(table->JoinTextsForUnlock(7), "a - x - b - y");
  EXPECT_EQ(table->JoinTextsForUnlock(55), RunItemDataTable::kDefaultText);
  EXPECT_EQ(table->GetText(RunItemId{50}), RunItemDataTable::kDefaultText);
}

TEST_F(TablesTest, DescriptionArgsFixedTableAndBoxing) {
  EXPECT_FALSE(RunItemDataTable::BuildDescriptionArgs(RunItemId{0}));
  // The comparison covers the held type as well as the number, so 0.5 must be boxed as a double
  // and 40 as an integer.
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{70}), (std::vector<engine::Boxed>{0.5, 40}));
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{86}), (std::vector<engine::Boxed>{0.05, 10, 3}));
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{16}), (std::vector<engine::Boxed>{35}));
  EXPECT_TRUE(std::holds_alternative<int32_t>((*RunItemDataTable::BuildDescriptionArgs(RunItemId{16}))[0]));
  // The numbers of item 41 depend on the game variant, which is read at the time of the call, so
  // switching it changes the next answer.
  GameState::stats.game_variant = 1;
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{41}), (std::vector<engine::Boxed>{5, 15}));
  GameState::stats.game_variant = 0;
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{41}), (std::vector<engine::Boxed>{500, 20}));
}

TEST_F(TablesTest, DescriptionArgsFromModifiersThenEffects) {
  const char* json = R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [
    {"key": 5, "value": {"name": "n", "modifiers": [{"stat_key": 4, "flat_value": -3}, {"stat_key": 5, "percent_value": 12.5}]}},
    {"key": 6, "value": {"name": "n", "modifiers": [{"stat_key": 4}], "effects": {"effects": [
       {"type": "ArgsEffect", "fields": {"number": 2}}, {"type": "ArgsEffect", "fields": {"answers": false}},
       {"type": "ArgsEffect", "fields": {"number": 9, "event_id": 2}}]}}},
    {"key": 7, "value": {"name": "n", "effects": {"effects": [{"type": "ArgsEffect", "fields": {"answers": false}}]}}},
    {"key": 8, "value": {"name": "n"}}]}}})";
  engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/items.json", "asset");
  ASSERT_TRUE(build.ok()) << build.errors.front();
  // BuildDescriptionArgs is static and finds its records through GameState, so the loaded table
  // must be installed there before the calls.
  GameState::run_item_table = build.asset.As<RunItemDataTable>();
  ASSERT_TRUE(GameState::run_item_table);

  // The flat value -3 is given as 3, without its sign, and the percent value 12.5 is given
  // unchanged, in the order of the modifiers.
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{5}), (std::vector<engine::Boxed>{3.0f, 12.5f}));
  // The modifier without a value adds nothing, so the effects supply the numbers. The second
  // effect declines and is skipped without ending the collection, which leaves 2 and 9.
  EXPECT_EQ(*RunItemDataTable::BuildDescriptionArgs(RunItemId{6}), (std::vector<engine::Boxed>{2.0f, 9.0f}));
  // When the only effect declines, the result is no value at all and not an empty list.
  EXPECT_FALSE(RunItemDataTable::BuildDescriptionArgs(RunItemId{7}));
  EXPECT_FALSE(RunItemDataTable::BuildDescriptionArgs(RunItemId{8}));
  EXPECT_FALSE(RunItemDataTable::BuildDescriptionArgs(RunItemId{9}));  // absent
  // Copies of a record share the loaded effects.
  const RunItemData a = GameState::run_item_table->Get(RunItemId{6});
  const RunItemData b = GameState::run_item_table->Get(RunItemId{6});
  ASSERT_EQ(a.effects.Count(), 3);
  EXPECT_EQ(a.effects.effects(), b.effects.effects());
  // event_id belongs to the base class, so this shows that the loader fills inherited fields
  // through the chained field table.
  EXPECT_EQ((*a.effects.effects())[2]->event_id, 2);
}

TEST_F(TablesTest, LoaderRejectsUnknownEffectTypesFieldsAndWrongTypes) {
  struct Case {
    const char* value;
    const char* error_part;
  };
  // Each value has one fault, so the first error must be about that fault. A real C++ type name is
  // still unknown unless it is registered, and 1.5 is refused instead of being cut to 1.
  const Case cases[] = {
      {R"({"name": "n", "effects": {"effects": [{"type": "std::string"}]}})", "unknown type 'std::string'"},
      {R"({"name": "n", "colour": 3})", "unknown field"},
      {R"({"name": 5})", "expected a string"},
      {R"({"name": "n", "rarity": 1.5})", "expected an integer"},
  };
  for (const Case& c : cases) {
    // The value is set into an otherwise valid table at key 3, and the closing text ends the pair,
    // the list, the map, the fields and the asset in turn.
    const std::string json = std::string(R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [{"key": 3, "value": )") +
                             c.value + "}]}}}";
    engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/items.json", "asset");
    ASSERT_FALSE(build.ok()) << c.value;
    // The path given to BuildText must appear in the message, so that a content error can be
    // traced to its source.
    EXPECT_NE(build.errors.front().find("content/tables/items.json"), std::string::npos) << build.errors.front();
    EXPECT_NE(build.errors.front().find(c.error_part), std::string::npos) << build.errors.front();
  }
}

TEST_F(TablesTest, ValidationNamesFileEntryAndProblem) {
  const char* json = R"({"asset": "StageTable", "fields": {"map": {"pairs": [
    {"key": 1, "value": {"mode": 1, "name": "s1", "scene_name": "stage_01"}},
    {"key": 2, "value": {"mode": 2, "scene_name": "stage_02"}},
    {"key": 40, "value": {"mode": 40, "name": "far", "scene_name": "x"}}]}}})";
  engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/stages.json", "asset");
  // Loading succeeds even though entry 2 has no name and 40 is no known stage. Such content rules
  // are checked only by Validate.
  ASSERT_TRUE(build.ok());
  auto table = build.asset.As<StageTable>();
  ASSERT_TRUE(table);
  const std::vector<std::string> errors = table->Validate();
  // Compares whole messages, so a change to the wording, the path or the entry key in Validate
  // fails the test.
  auto has = [&](const std::string& text) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e == text; });
  };
  EXPECT_TRUE(has("content/tables/stages.json: entry '2': missing required field 'name'"));
  EXPECT_TRUE(has("content/tables/stages.json: entry '40': unknown stage id"));
  // Stage 3 is not in the JSON at all: validation also goes through the expected stage list and
  // reports what the table lacks. Entry 1 is present, so it must not be reported that way.
  EXPECT_TRUE(has("content/tables/stages.json: entry '3': missing stage of the stage list"));
  EXPECT_FALSE(has("content/tables/stages.json: entry '1': missing stage of the stage list"));
}

}  // namespace
}  // namespace game
