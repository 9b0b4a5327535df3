// The stat catalogue behind every stats panel: each displayed stat as the profile previews it in
// the menus and as the run's player has it, the caps with their max marker, the value texts, and
// the rows the default content's pause and summary panels build and refill.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "src/core/other_tables.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/game_hud.h"
#include "src/run/run_modifiers.h"
#include "src/run/stat_reader.h"
#include "src/run/stats_panel.h"
#include "src/scene/player_records.h"
#include "tests/src/player/player_fixture.h"
#include "tests/support/default_texts.h"

namespace game::testing {
namespace {

using Id = DisplayStatId;

class StatCatalogueTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    LoadDefaultTexts();
  }
  void TearDown() override {
    CharacterStats::active = {};
    PlayerTest::TearDown();
  }
  // The content player in play, with its HUD, and the registry its start-up made.
  PlayerController& Player() {
    MakeFloor();
    player_ = SpawnContentPlayer({0, kStandHeight, 0});
    Step();
    player_->paused = player_->pause_pending = false;
    return *player_;
  }
  static std::string Text(Id id) {
    std::string text;
    StatReader::BuildStatValueText(id, text);
    return text;
  }
  static std::string Name(Id id) { return Localization::Translate({}, StatsPanel::GetStatNameKey(id)); }
  static std::vector<std::string> Labels(const StatsPanel& panel) {
    std::vector<std::string> out;
    for (const auto& row : panel.rows) out.push_back(row && row->label ? row->label->text() : "");
    return out;
  }
  engine::Ref<PlayerController> player_;
};

// --- Previews out of a run: what the profile's sources add to each stat ---------------------------

struct PreviewCase {
  Id id;
  float value;
};

class StatPreviewTest : public StatCatalogueTest, public ::testing::WithParamInterface<PreviewCase> {};

// One constellation in force carries a record of every key a stat reads, flat and percent both the
// key's number, so that each stat shows which key (and which part of it) it previews: absolute keys
// count their flat value, the others a hundredth of it, and the "percent" previews a hundredth of
// the percent value. Stats that exist only in a run stay at 0 though records of their keys exist.
TEST_P(StatPreviewTest, EveryStatPreviewsTheProfilesRecordsOfItsKey) {
  GameState::stats.game_variant = 0;
  auto table = engine::detail::NewObject<ConstellationTable>();
  Constelation_Data data;
  for (int key : {2, 3, 10, 12, 13, 14, 23, 33, 34, 35, 36, 37, 38, 39, 42, 43, 45, 63, 65, 70, 73, 86, 87, 97, 110, 116,
                  117, 128})
    data.modifiers.push_back(ModifierRecord(key, static_cast<float>(key), static_cast<float>(key)));
  table->map.Add(ConstellationId{0}, data);
  GameState::constellation_table = table;
  GameState::constellations_active[0] = true;
  ASSERT_FALSE(StatReader::InRun());
  EXPECT_NEAR(StatReader::GetValue(GetParam().id), GetParam().value, 1e-4f)
      << engine::EnumInfo<DisplayStatId>::Name(GetParam().id);
}

// A fresh variant-A profile: the permanent upgrades add nothing, except the pickup radius's base of
// 2.5 and the health pickup's 25.
INSTANTIATE_TEST_SUITE_P(
    Profile, StatPreviewTest,
    ::testing::Values(PreviewCase{Id::None, 0}, PreviewCase{Id::Health, 0}, PreviewCase{Id::Regeneration, 73},
                      PreviewCase{Id::MaxHealth, 102}, PreviewCase{Id::LifeSteal, 0},
                      PreviewCase{Id::HealingFactor, 1.86f}, PreviewCase{Id::Armor, 0.43f},
                      PreviewCase{Id::Dodge, 0.45f}, PreviewCase{Id::Damage, 0.03f}, PreviewCase{Id::ClassADamage, 0},
                      PreviewCase{Id::ClassBDamage, 0}, PreviewCase{Id::ClassCDamage, 0},
                      PreviewCase{Id::NoHitBonus, 0.65f}, PreviewCase{Id::Cooldown, 0.10f},
                      PreviewCase{Id::CritChance, 0.14f}, PreviewCase{Id::CritDamage, 0.73f}, PreviewCase{Id::Luck, 40},
                      PreviewCase{Id::MoveSpeed, 0.37f}, PreviewCase{Id::PickupRadius, 3.47f},
                      PreviewCase{Id::NoHitWindow, 14.5f}, PreviewCase{Id::AbilityChargeGain, 64},
                      PreviewCase{Id::EffectDuration, 42.5f}, PreviewCase{Id::DropMultiplyChance, 0},
                      PreviewCase{Id::DropValue, 0}, PreviewCase{Id::HealBonus, 0.87f}, PreviewCase{Id::RunTime, 0},
                      PreviewCase{Id::Level, 0}, PreviewCase{Id::RunScore, 0}, PreviewCase{Id::DamagePerSecond, 0},
                      PreviewCase{Id::AmountFactor, 0.14f}, PreviewCase{Id::ScoreMultiplier, 0},
                      PreviewCase{Id::AbilityChargeOnHurt, 126}, PreviewCase{Id::HitInvulnerability, 70},
                      PreviewCase{Id::ShopCloseHeal, 117}, PreviewCase{Id::HealthPickupHeal, 2.1f * 25},
                      PreviewCase{Id::Kills, 0}, PreviewCase{Id::Unmapped, 0}));

// --- In a run: the player's own getters -----------------------------------------------------------

struct RunCase {
  Id id;
  std::function<float(PlayerController&)> expected;
};

class StatInRunTest : public StatCatalogueTest, public ::testing::WithParamInterface<RunCase> {};

// Every stat of a run reads the player as the screens ask him: records of every key, a class-bonus
// redirect (the group 2/3 row then shows the group 0/1 bonus; the 0/1 and group-4 rows their own),
// health below full and a kill count.
TEST_P(StatInRunTest, EveryStatIsThePlayersValue) {
  PlayerController& p = Player();
  for (int key : {2, 3, 10, 12, 13, 14, 23, 34, 35, 36, 37, 38, 39, 42, 43, 45, 63, 65, 70, 71, 73, 86, 87, 97, 110, 116,
                  117})
    RunModifiers::AddModifier(ModifierRecord(key, static_cast<float>(key) / 4.0f, static_cast<float>(key) / 8.0f));
  p.class_bonus_redirect = true;
  p.health = 37.6f;
  p.run_kills = 12;
  p.level = 4;
  ASSERT_TRUE(StatReader::InRun());
  const float shown = StatReader::GetValue(GetParam().id);
  EXPECT_NEAR(shown, GetParam().expected(p), 1e-4f) << engine::EnumInfo<DisplayStatId>::Name(GetParam().id);
}

float Modified(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

INSTANTIATE_TEST_SUITE_P(
    Player, StatInRunTest,
    ::testing::Values(
        RunCase{Id::Health, [](PlayerController& p) { return std::floor(std::min(p.health, p.GetMaxHealth())); }},
        RunCase{Id::Regeneration, [](PlayerController& p) { return p.GetStatItem73(false); }},
        RunCase{Id::MaxHealth, [](PlayerController& p) { return std::floor(p.GetMaxHealth()); }},
        RunCase{Id::LifeSteal, [](PlayerController& p) { return p.GetStatItem38(); }},
        RunCase{Id::HealingFactor, [](PlayerController&) { return PlayerController::GetHealMultiplier(); }},
        RunCase{Id::Armor, [](PlayerController& p) { return p.GetArmor(false); }},
        RunCase{Id::Dodge, [](PlayerController& p) { return p.GetDodgeChance(); }},
        RunCase{Id::ClassADamage, [](PlayerController& p) { return p.GetClassDamageBonusA(false); }},
        RunCase{Id::ClassBDamage, [](PlayerController& p) { return p.GetClassDamageBonusA(false); }},
        RunCase{Id::ClassCDamage, [](PlayerController& p) { return p.GetClassDamageBonusC(false); }},
        RunCase{Id::NoHitBonus, [](PlayerController& p) { return p.GetNoHitStreakBonus(nullptr); }},
        RunCase{Id::Cooldown, [](PlayerController&) { return Modified(0, 10) * 0.01f; }},
        RunCase{Id::CritChance, [](PlayerController& p) { return p.GetCriticalChance(nullptr); }},
        RunCase{Id::CritDamage, [](PlayerController& p) { return p.GetCriticalDamage(nullptr); }},
        RunCase{Id::Luck, [](PlayerController& p) { return static_cast<float>(p.GetCappedIntStat(false)); }},
        RunCase{Id::MoveSpeed, [](PlayerController& p) { return p.GetStatItem37(); }},
        RunCase{Id::PickupRadius, [](PlayerController&) { return PlayerController::GetPickupRadiusBonus(); }},
        RunCase{Id::NoHitWindow, [](PlayerController&) { return PlayerController::GetStreakWindow(); }},
        RunCase{Id::AbilityChargeGain, [](PlayerController& p) { return p.GetAbilityChargeGainFactor(); }},
        RunCase{Id::EffectDuration, [](PlayerController& p) { return p.GetAbilityDurationHalf(); }},
        RunCase{Id::DropMultiplyChance, [](PlayerController& p) { return p.GetDropMultiplyChance(); }},
        RunCase{Id::DropValue, [](PlayerController& p) { return p.GetDropValueBonus(); }},
        RunCase{Id::HealBonus, [](PlayerController&) { return PlayerController::GetDropChanceBonus(); }},
        RunCase{Id::Level, [](PlayerController&) { return 4.0f; }},
        RunCase{Id::RunScore, [](PlayerController& p) { return static_cast<float>(p.hud->ComputeRunScore()); }},
        RunCase{Id::DamagePerSecond, [](PlayerController& p) { return p.GetWeaponValueSum(); }},
        // The magazine factor and the percent part of the stored key-14 record (14 / 8 points).
        RunCase{Id::AmountFactor, [](PlayerController&) { return PlayerController::GetAmountBonus() + 1.75f * 0.01f; }},
        RunCase{Id::ScoreMultiplier, [](PlayerController&) { return Modified(1, 71); }},
        RunCase{Id::AbilityChargeOnHurt, [](PlayerController&) { return Modified(10, 116); }},
        RunCase{Id::HitInvulnerability, [](PlayerController&) { return Modified(0, 70); }},
        RunCase{Id::ShopCloseHeal, [](PlayerController&) { return Modified(0, 117); }},
        RunCase{Id::HealthPickupHeal, [](PlayerController&) { return Modified(25, 110); }},
        RunCase{Id::Kills, [](PlayerController&) { return 12.0f; }}));

// The damage stat counts conditional damage records under the player's facts of the moment: a record
// that holds at full health shows at full health only. (Asked after the facts were pushed, the
// multiplier's own query would empty them and the record would never show.)
TEST_F(StatCatalogueTest, ConditionalDamageRecordsShowUnderThePlayersFacts) {
  PlayerController& p = Player();
  constexpr int kFullHealth = 7;
  RunModifiers::AddModifier(ModifierRecord(static_cast<int>(ModifierKey::Damage), 0.0f, 50.0f, 0, kFullHealth, 1.0f));
  p.health = p.GetMaxHealth();
  const float multiplier = p.GetDamageMultiplier();
  EXPECT_NEAR(StatReader::GetDamage(), multiplier + 0.5f, 1e-5f);
  p.health = p.GetMaxHealth() - 10;
  EXPECT_NEAR(StatReader::GetDamage(), multiplier, 1e-5f);
}

// Reading every stat, as opening the pause menu does, changes nothing the run plays with: the
// guaranteed-critical timer is not refilled from a key-96 record, so the next hit is rolled as
// before, and the armour's cap state stays what the last armour read in play left.
TEST_F(StatCatalogueTest, OpeningThePauseMenuHandsOutNoCriticalHitAndKeepsTheCapStates) {
  PlayerController& p = Player();
  RunModifiers::AddModifier(ModifierRecord(96, 5.0f, 0.0f));
  RunModifiers::AddModifier(ModifierRecord(static_cast<int>(ModifierKey::Armour), 200.0f, 0.0f));
  ASSERT_EQ(p.guaranteed_crit_timer, 0.0f);
  const StatCapStates caps = p.stat_cap_states;
  const float chance = p.GetCriticalChance(nullptr);
  ASSERT_LT(chance, 1.0f);

  p.hud->OpenPauseMenu();
  ASSERT_FALSE(p.hud->statsPanel->rows.empty());
  EXPECT_EQ(p.guaranteed_crit_timer, 0.0f);
  EXPECT_EQ(p.stat_cap_states.states, caps.states);
  EXPECT_EQ(p.GetCriticalChance(nullptr), chance) << "no guaranteed critical from looking at the stats";
}

// --- Caps and texts -------------------------------------------------------------------------------

// Armour at its cap carries the max marker; armour below 0 shows 0 and its uncapped value in the
// bracket.
TEST_F(StatCatalogueTest, ArmourShowsTheMaxMarkerAtItsCapAndTheUncappedValueBelowZero) {
  Player();
  const int armour = static_cast<int>(ModifierKey::Armour);
  RunModifiers::AddModifier(ModifierRecord(armour, 80.0f, 0.0f));
  EXPECT_FLOAT_EQ(StatReader::GetStatCap(Id::Armor), 0.8f);
  EXPECT_EQ(Text(Id::Armor), " <b>80.0</b> <color=#FFD24A>MAX</color>");
  RunModifiers::RemoveModifier(ModifierRecord(armour, 80.0f, 0.0f), true);
  RunModifiers::AddModifier(ModifierRecord(armour, -20.0f, 0.0f));
  EXPECT_EQ(Text(Id::Armor), " <b>0.0</b> (-0.20)");
}

// The menus' armour cap is a fraction like the armour it caps, so a previewed armour at 80 % shows
// the marker as it does in a run.
TEST_F(StatCatalogueTest, TheMenusArmourCapIsInTheArmoursUnit) {
  auto table = engine::detail::NewObject<ConstellationTable>();
  Constelation_Data data;
  data.modifiers = {ModifierRecord(static_cast<int>(ModifierKey::Armour), 80.0f, 0.0f)};
  table->map.Add(ConstellationId{0}, data);
  GameState::constellation_table = table;
  GameState::constellations_active[0] = true;
  EXPECT_FLOAT_EQ(StatReader::GetStatCap(Id::Armor), 0.8f);
  EXPECT_NE(Text(Id::Armor).find("MAX"), std::string::npos) << Text(Id::Armor);
}

// Luck's cap is 500 in variant A (shown as a whole number) and 100 in variant B (shown in percent);
// a luck at the cap carries the marker, one below does not.
class LuckCapTest : public StatCatalogueTest, public ::testing::WithParamInterface<int> {};

TEST_P(LuckCapTest, LuckReachesItsVariantsCap) {
  const bool variant_b = GetParam() == 1;
  GameState::stats.game_variant = GetParam();
  PlayerController& p = Player();
  const float cap = variant_b ? 100.0f : 500.0f;
  EXPECT_FLOAT_EQ(StatReader::GetStatCap(Id::Luck), cap);
  const int below = static_cast<int>(cap) - 1 - p.GetCappedIntStat(false);
  RunModifiers::AddModifier(ModifierRecord(39, static_cast<float>(below), 0.0f));
  ASSERT_EQ(StatReader::GetLuck(), cap - 1);
  EXPECT_EQ(Text(Id::Luck), variant_b ? " <b>+99.0</b>" : " <b>+499</b>");
  RunModifiers::AddModifier(ModifierRecord(39, 5.0f, 0.0f));
  EXPECT_EQ(StatReader::GetLuck(), cap);
  EXPECT_EQ(Text(Id::Luck), variant_b ? " <b>+100.0</b> <color=#FFD24A>MAX</color>" : " <b>+500</b> <color=#FFD24A>MAX</color>");
}

INSTANTIATE_TEST_SUITE_P(Variants, LuckCapTest, ::testing::Values(0, 1));

struct FormatCase {
  float value;
  bool round, percent, plus_sign, suffix;
  int format;
  const char* text;
};

class FormatStatValueTest : public StatCatalogueTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatStatValueTest, FlagsShapeTheNumber) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(StatReader::FormatStatValue(c.value, c.round, c.percent, c.plus_sign, c.suffix, c.format), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, FormatStatValueTest,
    ::testing::Values(FormatCase{0.255f, false, true, true, false, 1, " <b>+25.5</b>"},
                      FormatCase{-0.1f, false, true, true, false, 1, " <b>-10.0</b>"},  // no plus below 0
                      FormatCase{0.0f, false, false, true, false, 0, " <b>+0</b>"},
                      FormatCase{0.125f, true, true, false, false, 0, " <b>12</b>"},  // halves go to even
                      FormatCase{0.135f, true, true, false, false, 0, " <b>14</b>"},
                      FormatCase{2.5f, false, false, false, true, 2, " <b>2.50s</b>"},
                      FormatCase{102.0f, false, false, false, false, 0, " <b>102</b>"}));

// Keys map to the stat they change; a key without a stat gives Unmapped. Ids past the catalogue
// give no text, None an empty one that still counts as given.
TEST_F(StatCatalogueTest, KeysMapToTheirStatAndIdsOutsideTheCatalogueGiveNoText) {
  const std::vector<std::pair<int, Id>> keys = {{6, Id::Health},         {110, Id::HealthPickupHeal}, {14, Id::AmountFactor},
                                                {33, Id::DropValue},     {0, Id::None},               {40, Id::Unmapped},
                                                {203, Id::Unmapped},     {-1, Id::Unmapped}};
  for (const auto& [key, id] : keys) EXPECT_EQ(StatReader::GetStatIdForKey(key), id) << key;
  std::string text = "stale";
  EXPECT_TRUE(StatReader::BuildStatValueText(Id::None, text));
  EXPECT_EQ(text, "");
  for (int id : {36, 37, -1}) {
    text = "stale";
    EXPECT_FALSE(StatReader::BuildStatValueText(static_cast<Id>(id), text)) << id;
    EXPECT_EQ(text, "") << id;
  }
}

// --- The panel's rows -----------------------------------------------------------------------------

struct BuildCase {
  int mode;
  int variant;
  std::vector<Id> (*list)();  // null: no rows
};

class BuildRowsTest : public StatCatalogueTest, public ::testing::WithParamInterface<BuildCase> {};

// The pause page's panel builds the rows of the mode's list once, each named after its stat and
// showing its value; later builds add nothing.
TEST_P(BuildRowsTest, TheModeChoosesTheListAndRowsAreBuiltOnce) {
  GameState::stats.game_variant = GetParam().variant;
  PlayerController& p = Player();
  StatsPanel& panel = *p.hud->statsPanel;
  const engine::Ref<engine::Selectable> first = panel.BuildRows(GetParam().mode);
  if (GetParam().list == nullptr) {
    EXPECT_FALSE(first);
    EXPECT_TRUE(panel.rows.empty());
    return;
  }
  const std::vector<Id> ids = GetParam().list();
  ASSERT_EQ(panel.rows.size(), ids.size());
  ASSERT_TRUE(first);
  EXPECT_EQ(first, panel.rows[0]->selectable);
  EXPECT_EQ(panel.first_row, panel.rows[0]);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const std::string label = panel.rows[i]->label->text();
    if (ids[i] != Id::RunScore) {
      EXPECT_EQ(label, Name(ids[i]) + Text(ids[i]));
    }
    EXPECT_EQ(panel.rows[i]->description_key, StatsPanel::GetStatDescriptionKey(ids[i]));
    EXPECT_TRUE(panel.rows[i]->has_description);
  }
  EXPECT_FALSE(panel.BuildRows(GetParam().mode));
  EXPECT_EQ(panel.rows.size(), ids.size());
}

INSTANTIATE_TEST_SUITE_P(
    Modes, BuildRowsTest,
    ::testing::Values(BuildCase{-1, 0, &StatsPanel::DefaultVariantAIds}, BuildCase{-1, 1, &StatsPanel::DefaultVariantBIds},
                      BuildCase{0, 1, &StatsPanel::DefaultVariantAIds}, BuildCase{1, 0, &StatsPanel::DefaultVariantBIds},
                      BuildCase{2, 1, &StatsPanel::DefaultSummaryIds}, BuildCase{5, 0, nullptr}));

// The run summary's panel holds more rows than a refill's list: the refill fills only as many
// rows as its list has, and the others keep their texts.
TEST_F(StatCatalogueTest, ARefillFillsOnlyAsManyRowsAsItsListHolds) {
  GameState::stats.game_variant = 0;
  PlayerController& p = Player();
  StatsPanel& panel = *p.hud->endScreenB->statsPanel;
  panel.BuildRows(StatsPanel::kModeSummary);
  ASSERT_EQ(panel.rows.size(), 27u);
  const std::vector<std::string> before = Labels(panel);
  panel.RefreshStatRows();  // variant A, no enemy manager: the variant-A list of 21
  const std::vector<std::string> after = Labels(panel);
  const std::vector<Id> a = StatsPanel::DefaultVariantAIds();
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(after[i], Name(a[i]) + Text(a[i])) << i;
  for (std::size_t i = a.size(); i < after.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
}

// The menus link rows to the widgets beside them in variant B only, one direction at a time.
TEST_F(StatCatalogueTest, RowsLinkSidewaysInVariantBOnly) {
  GameState::stats.game_variant = 0;
  PlayerController& p = Player();
  StatsPanel& panel = *p.hud->statsPanel;
  panel.BuildRows(-1);
  auto target = MakeWith<engine::Selectable>("beside");
  panel.LinkAllRows(target, 3);
  EXPECT_FALSE(panel.rows[0]->selectable->navigation().select_on_right) << "variant A";
  GameState::stats.game_variant = 1;
  panel.LinkAllRows(target, 3);
  panel.LinkRow(panel.rows[1], target, 2);
  for (const auto& row : panel.rows) EXPECT_EQ(row->selectable->navigation().select_on_right, target);
  EXPECT_EQ(panel.rows[1]->selectable->navigation().select_on_left, target);
  EXPECT_FALSE(panel.rows[0]->selectable->navigation().select_on_left);
}

}  // namespace
}  // namespace game::testing
