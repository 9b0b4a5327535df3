// The effect classes: what each trigger does, its use counting, its copies and undo, the revive
// priorities, and loading every class from content.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/content_loader.h"
#include "engine/testing/recording_behaviour.h"
#include "src/core/game_state.h"
#include "src/core/run_item_table.h"
#include "src/run/enemy_modifier_effect.h"
#include "src/run/item_effects.h"
#include "src/run/item_pool.h"
#include "src/run/loadout_cycle_effect.h"
#include "src/run/periodic_effect.h"
#include "src/run/player_effects.h"
#include "src/run/revive_effect.h"
#include "src/run/special_ability_data.h"
#include "src/run/stacking_records_effect.h"
#include "src/run/stat_effect.h"
#include "src/run/weapon_effects.h"
#include "tests/src/run/run_fixture.h"
#include "tests/src/run/scene_host.h"

namespace game {
namespace {

using testing::RunModifiersTest;
using testing::SceneHost;

constexpr int kDepleted = static_cast<int>(RunEvent::PlayerHealthDepleted);

// Effects reach the scene through the static RunModifiers::host. SceneHost stands in for it and
// either logs a call as text or changes a field such as healed or charge. Because scene is a
// member of the fixture, the pointer has to be set again for each test.
class EffectTest : public RunModifiersTest {
 protected:
  void SetUp() override {
    RunModifiersTest::SetUp();
    RunModifiers::host = &scene;
  }
  bool Has(const std::string& call) const { return std::find(scene.calls.begin(), scene.calls.end(), call) != scene.calls.end(); }
  // Returns the flat part of the first stored record with this key. Repeated adds are expected to
  // accumulate there: three adds of 1 to key 5 read as 3. A result of 0 can mean a missing record
  // as well as a flat value of 0.
  float StoredFlat(int key) const {
    for (const ModifierRecord& r : Stored())
      if (r.stat_key == key) return r.flat_value;
    return 0.0f;
  }
  SceneHost scene;
};

// The name becomes part of the gtest name, so it must be unique and made of letters, digits and
// underscores. The check runs after a single notification.
struct StatCase {
  const char* name;
  StatEffectType type;
  float value;
  float percent;
  std::function<void(const SceneHost&)> check;
};

class StatEffectTest : public EffectTest, public ::testing::WithParamInterface<StatCase> {};

TEST_P(StatEffectTest, PerformsItsAction) {
  const StatCase& c = GetParam();
  StatEffect e;
  e.type = c.type;
  e.value = c.value;
  e.percent = c.percent;
  e.event_id = 16;
  // The fields are complete before this call because registration can keep a copy of the effect,
  // as the use-count test further down shows, and a later change to e would not reach that copy.
  RunModifiers::RegisterOwner(&e);
  RunModifiers::NotifyModifierOwners(16);
  c.check(scene);
}

// Some rows are worth tracing. Healing takes 10 percent of a maximum of 100 and adds the flat 5,
// giving 15. Gold of 7.9 is cut to 7 and the side-weapon code 3.7 to 3, not rounded. The
// maximum-health record applies the flat part before the percentage, (100 + 20) * 1.05 = 126,
// where the other order would give 125.
INSTANTIATE_TEST_SUITE_P(
    Types, StatEffectTest,
    ::testing::Values(
        StatCase{"heal_percent_of_max_plus_flat", StatEffectType::HealPlayer, 5, 10,
                 [](const SceneHost& s) { EXPECT_FLOAT_EQ(s.healed, 15.0f); }},
        StatCase{"gold_truncated", StatEffectType::GrantGold, 7.9f, 0,
                 [](const SceneHost& s) { EXPECT_EQ(s.gold, 7); }},
        StatCase{"free_rerolls", StatEffectType::FreeRerolls, 2, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("rerolls 2")); }},
        StatCase{"charge_marker_adds_key_44", StatEffectType::ChargeMarker, 0, 0,
                 [](const SceneHost& s) {
                   // The lookup hands back a record even when nothing matches, so a stat_key other
                   // than 0 is the sign of a hit.
                   EXPECT_NE(RunModifiers::FindActiveModifier(44).stat_key, 0);
                   EXPECT_TRUE(s.Called("charge display"));
                 }},
        StatCase{"max_health_record", StatEffectType::AddMaxHealth, 20, 5,
                 [](const SceneHost&) { EXPECT_FLOAT_EQ(RunModifiers::GetModifiedStat(100, 2, true), 126.0f); }},
        StatCase{"charge_maximum", StatEffectType::ChargeMaximum, 300, 0,
                 [](const SceneHost& s) {
                   EXPECT_EQ(s.charge_max, 300.0f);
                   EXPECT_NE(RunModifiers::FindActiveModifier(91).stat_key, 0);
                 }},
        StatCase{"level_random_items", StatEffectType::LevelUpRandomItems, 3, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("level random 3")); }},
        StatCase{"shield", StatEffectType::GrantShield, 25, 0,
                 [](const SceneHost& s) { EXPECT_EQ(s.shield, 25.0f); }},
        StatCase{"charge", StatEffectType::GrantAbilityCharge, 30, 0,
                 [](const SceneHost& s) { EXPECT_EQ(s.charge, 30.0f); }},
        StatCase{"fill_charge_overfills_by_one_then_clamps", StatEffectType::FillAbilityCharge, 0, 0,
                 [](const SceneHost& s) { EXPECT_EQ(s.charge, 100.0f); }},
        StatCase{"reset_weapons", StatEffectType::ResetWeapons, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("reset weapons")); }},
        StatCase{"slow_zones", StatEffectType::ConvertSlowZones, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("convert zones")); }},
        StatCase{"release_kills", StatEffectType::ReleaseKills, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("release kills")); }},
        StatCase{"level_all_items", StatEffectType::LevelUpAllItems, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("level all")); }},
        StatCase{"side_weapons_get_the_truncated_code", StatEffectType::SignalSideWeapons, 3.7f, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("signal 3")); }},
        StatCase{"extra_enemy_tick", StatEffectType::ExtraEnemyTick, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("extra tick")); }},
        StatCase{"enemy_manager_mode_2", StatEffectType::EnemyManagerMode, 0, 0,
                 [](const SceneHost& s) { EXPECT_TRUE(s.Called("enemy mode 2")); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows a chain: the pool names an owned id, the table gives that id's kind and effects, and
// these decide what is silenced in the run. The pool, the table and the registration therefore
// have to agree on item 12.
TEST_F(EffectTest, DisablingTheCountedItemsSilencesTheRunsCopiesOfTheirEffects) {
  struct PoolHost : SceneHost {
    ItemPool pool;
    ItemPool* GetItemPool() override { return &pool; }
  } host;
  RunModifiers::host = &host;
  // A counted item (kind 1) whose effect adds a record at every kill; the run holds its copy.
  RunItemData item;
  item.kind = 1;
  EffectHolder::EffectList effects;
  effects.push_back(engine::Polymorphic<RunEffect>::Make<AddRecordsEffect>());
  effects[0]->event_id = static_cast<int>(RunEvent::EnemyDied);
  dynamic_cast<AddRecordsEffect&>(*effects[0]).records = {ModifierRecord(37, 1.0f, 0.0f)};
  item.effects = EffectHolder(std::move(effects));
  auto table = engine::detail::NewObject<RunItemDataTable>();
  table->map.SetItem(RunItemId{12}, item);
  GameState::run_item_table = table;
  host.pool.owned.push_back(OwnedItemEntry{12, 1, 0});
  RunModifiers::RegisterOwner(table->map.live_map().Get(RunItemId{12})->effects.effects()->front().get());
  StatEffect disable;
  disable.type = StatEffectType::DisableCountedItems;
  disable.event_id = static_cast<int>(RunEvent::ShopShown);
  RunModifiers::RegisterOwner(&disable);
  // The order matters: the shop event runs the disabling effect, and the kill comes after it.
  // Without the disabling, that one kill would leave a flat 1 under key 37.
  RunModifiers::NotifyModifierOwners(RunEvent::ShopShown);
  RunModifiers::NotifyModifierOwners(RunEvent::EnemyDied);
  EXPECT_FLOAT_EQ(StoredFlat(37), 0.0f) << "the counted item's effect acts no more";
  GameState::run_item_table = {};
}

TEST_F(EffectTest, UsesRunOutAfterTheirCountAndTheAuthoredObjectKeepsItsCount) {
  StatEffect authored;
  authored.type = StatEffectType::GrantAbilityCharge;
  authored.value = 10;
  authored.uses = 3;
  authored.event_id = 16;
  RunModifiers::RegisterOwner(&authored);
  // One notification more than there are uses. Three grant 10 each, 30 in total, and the fourth
  // adds nothing. The used-up effect must also have left the owner list.
  for (int i = 0; i < 4; ++i) RunModifiers::NotifyModifierOwners(16);
  EXPECT_EQ(scene.charge, 30.0f);
  EXPECT_TRUE(Reg().owners.empty());
  EXPECT_EQ(authored.uses, 3) << "the stored copy counted, not the table's object";
}

// A recharge_timer of 0 marks a full skill, which ends the pass over the entries. The use is
// counted when the pass gets through the whole list, so the first trigger advances entry 0 and
// leaves uses at 1, while the second, with a timer set on entry 1 too, brings it to 0.
TEST_F(EffectTest, AdvanceSkillsStopsAtAFullSkillWithoutCountingTheUse) {
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(2);
  GameState::run_modifier_list->entries[0].recharge_timer = 4;
  StatEffect e;
  e.type = StatEffectType::AdvanceSkills;
  e.value = -1;
  e.uses = 1;
  e.Trigger();  // entry 1 is full: stops after advancing entry 0
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"advance 0 -1.000000"}));
  EXPECT_EQ(e.uses, 1);
  GameState::run_modifier_list->entries[1].recharge_timer = 2;
  e.Trigger();
  EXPECT_EQ(e.uses, 0);
}

// Two changes stack and are undone in the order they were made, not in reverse. From 3.2, plus 50
// percent gives 4.8, and minus 25 percent of that gives 3.6: a gain of 1.6 and a loss of 1.2. With
// both undone the speed must be 3.2 again.
TEST_F(EffectTest, MoverSpeedRemovalTakesBackExactlyItsOwnChange) {
  GameState::player_tuning_value = 3.2f;
  StatEffect e;
  e.type = StatEffectType::MoverSpeed;
  e.percent = 50;
  e.event_id = 2;
  // With event 2 the effect acts on registration, so the speed has changed before a notification
  // is sent.
  RunModifiers::RegisterOwner(&e);
  EXPECT_FLOAT_EQ(GameState::player_tuning_value, 4.8f);
  StatEffect slower;
  slower.type = StatEffectType::MoverSpeed;
  slower.percent = -25;
  slower.event_id = 2;
  RunModifiers::RegisterOwner(&slower);
  EXPECT_FLOAT_EQ(GameState::player_tuning_value, 3.6f);
  // Passing true takes the effect out of action here and runs its undo, which the name of the call
  // does not suggest.
  RunModifiers::SetOwnerActive(&e, true);
  RunModifiers::SetOwnerActive(&slower, true);
  EXPECT_FLOAT_EQ(GameState::player_tuning_value, 3.2f) << "add then undo leaves the speed where it was";
  RunModifiers::SetOwnerActive(&e, true);  // nothing left to take back
  EXPECT_FLOAT_EQ(GameState::player_tuning_value, 3.2f);
}

// For healing, a flat value takes the place of the percentage: 12 is passed while value is 0, and
// 3 once value is set. With both at 0 the result tests false, so callers must check it before
// dereferencing. Shields put a given string, here rare, in front of the amount.
TEST_F(EffectTest, DescriptionArgumentsOfHealAndShield) {
  StatEffect e;
  e.type = StatEffectType::HealPlayer;
  e.percent = 12;
  EXPECT_EQ(*e.GetDescriptionArgs(""), (std::vector<engine::Boxed>{12.0f}));
  e.value = 3;
  EXPECT_EQ(*e.GetDescriptionArgs(""), (std::vector<engine::Boxed>{3.0f}));
  e.value = e.percent = 0;
  EXPECT_FALSE(e.GetDescriptionArgs(""));
  e.type = StatEffectType::GrantShield;
  e.value = 40;
  EXPECT_EQ(*e.GetDescriptionArgs("rare"), (std::vector<engine::Boxed>{std::string("rare"), 40.0f}));
  EXPECT_EQ(*e.GetDescriptionArgs(""), (std::vector<engine::Boxed>{40.0f}));
  e.type = StatEffectType::GrantGold;
  EXPECT_FALSE(e.GetDescriptionArgs("rare"));
}

// The cases cover three meanings of max_uses: 0 sets no limit, a positive number is the limit, and
// a negative one blocks the effect from the start. Three triggers of a +1 record therefore give 3
// with 0, 2 with 2 and 0 with -1.
struct UsesCase {
  int max_uses;
  int triggers;
  float expected;
};

class AddRecordsUsesTest : public EffectTest, public ::testing::WithParamInterface<UsesCase> {};

TEST_P(AddRecordsUsesTest, MaxUsesLimitsTheAdds) {
  const UsesCase& c = GetParam();
  AddRecordsEffect authored({ModifierRecord(5, 1.0f, 0.0f)}, c.max_uses);
  authored.event_id = 1;
  RunModifiers::RegisterOwner(&authored);
  for (int i = 0; i < c.triggers; ++i) RunModifiers::NotifyModifierOwners(1);
  EXPECT_EQ(StoredFlat(5), c.expected);
  // A second registration is a fresh copy that starts again at 0 uses.
  auto* copy = dynamic_cast<AddRecordsEffect*>(authored.CreateCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->used, 0);
  EXPECT_EQ(copy->max_uses, c.max_uses);
  delete copy;
}

INSTANTIATE_TEST_SUITE_P(Limits, AddRecordsUsesTest,
                         ::testing::Values(UsesCase{0, 3, 3.0f}, UsesCase{2, 3, 2.0f}, UsesCase{-1, 3, 0.0f}));

TEST_F(EffectTest, UniqueTimedRecordWaitsWhileAnEqualOneRuns) {
  for (bool unique : {true, false}) {
    // Both passes share static run state, so each begins a new run; otherwise the timed record
    // from the first pass would still count in the second.
    RunModifiers::CreateForRun();
    RunModifiers::ResetRunCounters();
    TimedRecordEffect e;
    e.timed = TimedModifier(ModifierRecord(3, 0.0f, 20.0f), 5.0f);
    e.unique = unique;
    e.Trigger();
    e.Trigger();
    EXPECT_EQ(RunModifiers::timed_count, unique ? 1 : 2);
  }
}

// The effect counts time through its event: the first trigger applies the upgrade, and later ones
// add the current frame time. At 0.25 s a frame, 39 further triggers make 9.75 s and the 40th
// reaches 10, which lowers the upgrade and removes the effect. 0.25 is exact in binary, so the
// boundary has no rounding to allow for.
TEST_F(EffectTest, TemporaryUpgradeAppliesOnceAndLowersAfterItsDuration) {
  auto weapon = MakeWith<engine::testing::RecordingBehaviour>("weapon");
  TemporaryUpgradeEffect authored(10.0f, 35, weapon);
  authored.event_id = 12;
  RunModifiers::RegisterOwner(&authored);
  RunModifiers::NotifyModifierOwners(12);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"upgrade 35"}));
  Step(1, 0.25f);  // every later trigger counts this frame's time
  for (int i = 0; i < 39; ++i) RunModifiers::NotifyModifierOwners(12);
  EXPECT_FALSE(Has("lower 35")) << "9.75 s of 10";
  RunModifiers::NotifyModifierOwners(12);
  EXPECT_TRUE(Has("lower 35"));
  EXPECT_TRUE(Reg().owners.empty());
  EXPECT_FALSE(authored.started) << "the copy ran; the authored effect is clean for the next run";
}

TEST_F(EffectTest, GrantItemOnceRemovesItselfAndTracksItem93) {
  GrantItemEffect e;
  e.item_id = 93;
  e.once = true;
  e.skip_stats = true;
  e.event_id = 9;
  RunModifiers::RegisterOwner(&e);
  // The flag is static and could already be set, so it is cleared to make sure that the grant
  // below is what sets it.
  GrantItemEffect::item_93_granted = false;
  RunModifiers::NotifyModifierOwners(9);
  RunModifiers::NotifyModifierOwners(9);
  EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "grant 93 bare"), 1);
  EXPECT_TRUE(GrantItemEffect::item_93_granted);
}

// Two triggers in a row show how contributions combine. The add fields sum, 2 + 2 = 4 and -1 - 1 =
// -2, and the factors multiply. The untouched factor is 0 but is read as 1, so it goes to 1.5 and
// then 2.25; multiplying into the 0 would keep it at 0.
TEST_F(EffectTest, EnemyModifiersSumFieldsAndMultiplyFactors) {
  EnemyModifierEffect e;
  e.kind_index = 1;
  e.modifiers.add_1 = 2;
  e.modifiers.add_9 = -1;
  e.modifiers.factor = 1.5f;
  e.Trigger();
  e.Trigger();
  EXPECT_EQ(scene.kind_modifiers[1].add_1, 4.0f);
  EXPECT_EQ(scene.kind_modifiers[1].add_9, -2.0f);
  EXPECT_FLOAT_EQ(scene.kind_modifiers[1].factor, 2.25f) << "a starting factor of 0 counts as 1";
  e.kind_index = 7;  // outside the array: nothing
  e.Trigger();
  EXPECT_EQ(scene.kind_modifiers[0], EnemyKindModifiers{});
}

TEST_F(EffectTest, PlayerStateEffects) {
  PlayerCycleEffect cycle;
  cycle.cycle_duration = 3;
  cycle.cycle_period = 20;
  cycle.Trigger();
  DeathCountdownEffect countdown;
  countdown.countdown = 60;
  countdown.kill_bonus = 2;
  countdown.hit_change = -5;
  countdown.Trigger();
  EXPECT_TRUE(Has("cycle 3 20"));
  EXPECT_TRUE(Has("countdown 60 2 -5"));

  HitSwapEffect swap;
  swap.marker = 4;
  swap.event_id = 2;
  RunModifiers::RegisterOwner(&swap);
  RunModifiers::SetOwnerActive(&swap, true);
  EXPECT_TRUE(Has("swap 4"));
  EXPECT_TRUE(Has("swap -1"));

  AttachmentChargeEffect attachment;
  attachment.charge = 8;
  attachment.event_id = 1;
  RunModifiers::RegisterOwner(&attachment);
  RunModifiers::NotifyModifierOwners(1);
  RunModifiers::NotifyModifierOwners(1);
  EXPECT_EQ(std::count(scene.calls.begin(), scene.calls.end(), "attachment 8"), 1) << "a one-shot";
}

// The comparison at the end covers both sides: the four calls must appear in this order, and the
// triggers with mode 0, an index outside the counters, no weapon or action None must leave no
// entry.
TEST_F(EffectTest, WeaponEffects) {
  ReloadBoostEffect boost;
  boost.category = 2;
  boost.amount = 1;
  boost.Trigger();  // mode 0 does nothing
  boost.mode = ReloadBoostMode::Shorten;
  boost.Trigger();
  SetWeaponUpgradeEffect set;
  set.weapon_id = 7;
  set.upgrade_index = 46;  // outside the counters: nothing
  set.Trigger();
  set.upgrade_index = 12;
  set.count = 2;
  set.Trigger();
  SpawnWeaponEffect spawn;
  spawn.weapon_id = 30;
  spawn.Trigger();
  WeaponActionEffect action;
  action.action = WeaponAction::AttackDone;
  action.Trigger();  // no weapon: nothing
  action.weapon = MakeWith<engine::testing::RecordingBehaviour>("weapon");
  action.Trigger();
  action.action = WeaponAction::None;
  action.Trigger();
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"reloads 2", "set upgrade 7 12 2", "spawn 30 0", "action 1"}));
}

// Two revives held: the higher-priority kind heals, the other yields until it is gone.
TEST_F(EffectTest, RevivesYieldToReadyRevivesOfHigherPriority) {
  ReviveEffect standard;
  standard.kind = ReviveKind::Standard;
  standard.heal_percent = 50;
  standard.event_id = kDepleted;
  ReviveEffect third;
  third.kind = ReviveKind::Kind3;
  third.heal_flat = 10;
  third.event_id = kDepleted;
  // With the third kind registered first, the standard revive can win below by priority but not by
  // coming first.
  RunModifiers::RegisterOwner(&third);
  RunModifiers::RegisterOwner(&standard);
  EXPECT_EQ(scene.gauges[4], 2) << "the gauge counts the revives held";
  scene.health = -5;
  RunModifiers::NotifyModifierOwners(kDepleted);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"revive 50 2.000000 kind 0"}));
  // The list holds the address of third itself, so a revive is registered as the object and not as
  // a copy. It must therefore outlive its registration.
  EXPECT_EQ(Reg().owners, std::vector<RunEffect*>{&third});
  EXPECT_EQ(scene.gauges[4], 1);
  scene.health = 0;
  RunModifiers::NotifyModifierOwners(kDepleted);
  EXPECT_EQ(scene.calls.back(), "revive 10 2.000000 kind 3");
  EXPECT_TRUE(Reg().owners.empty());
}

struct TallyCase {
  int tally;
  const char* call;  // empty: no revive
};

class KillTallyReviveTest : public EffectTest, public ::testing::WithParamInterface<TallyCase> {};

// Neither heal field is set, so the amount comes from the tally: 300 gives no revive, 700 gives 50
// and 1500 gives 100.
TEST_P(KillTallyReviveTest, HealsByTheTally) {
  ReviveEffect e;
  e.kind = ReviveKind::KillTally;
  e.event_id = kDepleted;
  RunModifiers::RegisterOwner(&e);
  scene.health = 0;
  scene.kill_tally = GetParam().tally;
  RunModifiers::NotifyModifierOwners(kDepleted);
  const std::string expected = GetParam().call;
  if (expected.empty()) {
    EXPECT_TRUE(scene.calls.empty());
    // A revive that cannot act must keep its place, so that a later depletion with a higher tally
    // can still use it.
    EXPECT_EQ(Reg().owners.size(), 1u) << "it stays registered";
  } else {
    EXPECT_EQ(scene.calls, (std::vector<std::string>{expected}));
  }
}

INSTANTIATE_TEST_SUITE_P(Tallies, KillTallyReviveTest,
                         ::testing::Values(TallyCase{300, ""}, TallyCase{700, "revive 50 2.000000 kind 4"},
                                           TallyCase{1500, "revive 100 2.000000 kind 4"}));

TEST_F(EffectTest, WeaponFormReviveNeedsAFormAndChargeReviveEmptiesTheMeter) {
  ReviveEffect form;
  form.kind = ReviveKind::WeaponForm;
  form.heal_percent = 30;
  form.event_id = kDepleted;
  RunModifiers::RegisterOwner(&form);
  scene.health = 0;
  RunModifiers::NotifyModifierOwners(kDepleted);
  EXPECT_TRUE(scene.calls.empty()) << "no weapon form to spend";
  scene.weapon_form = true;
  RunModifiers::NotifyModifierOwners(kDepleted);
  EXPECT_EQ(scene.calls, (std::vector<std::string>{"revive 30 2.000000 kind 0"}));

  ChargeReviveEffect charge;
  charge.event_id = kDepleted;
  RunModifiers::RegisterOwner(&charge);
  // Set after registration, so the 70 healed below shows that the meter is read at the moment of
  // depletion and then emptied.
  scene.charge = 70;
  scene.health = -1;
  RunModifiers::NotifyModifierOwners(kDepleted);
  EXPECT_EQ(scene.calls.back(), "revive 70 2.000000 kind 0");
  EXPECT_EQ(scene.charge, 0.0f);
  EXPECT_NE(RunModifiers::FindActiveModifier(94).stat_key, 0) << "the charge stays empty for the rest of the run";
  EXPECT_TRUE(Reg().owners.empty());
}

// Every class loads from content under its own name with its fields; another name is an error.
TEST_F(EffectTest, EveryEffectClassLoadsFromContent) {
  // The checks below fetch effects by their place in this list, so a new entry belongs at the end,
  // and the expected count of 20 has to grow with it. Enum fields take either a name, as in
  // Shorten, or a number, as in kind 2.
  const char* json = R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [
    {"key": 1, "value": {"name": "n", "effects": {"effects": [
      {"type": "EnemyModifierEffect", "fields": {"kind_index": 2, "modifiers": {"add_3": 1.5, "factor": 2}}},
      {"type": "StatEffect", "fields": {"event_id": 16, "type": "GrantAbilityCharge", "value": 5, "uses": 3}},
      {"type": "GrantItemEffect", "fields": {"item_id": 12, "once": true}},
      {"type": "AddRecordsEffect", "fields": {"records": [{"stat_key": 3, "percent_value": 5}], "max_uses": 2}},
      {"type": "TimedRecordEffect", "fields": {"timed": {"record": {"stat_key": 37, "flat_value": 5}, "duration": 4}, "unique": true}},
      {"type": "TemporaryUpgradeEffect", "fields": {"duration": 10, "upgrade_index": 35}},
      {"type": "SpawnWeaponEffect", "fields": {"weapon_id": 8}},
      {"type": "ReloadBoostEffect", "fields": {"category": 1, "mode": "Shorten", "amount": 0.5}},
      {"type": "SetWeaponUpgradeEffect", "fields": {"weapon_id": 3, "upgrade_index": 9, "count": 2}},
      {"type": "PlayerCycleEffect", "fields": {"cycle_duration": 3, "cycle_period": 20}},
      {"type": "AttachmentChargeEffect", "fields": {"charge": 4}},
      {"type": "HitSwapEffect", "fields": {"event_id": 2, "marker": 5}},
      {"type": "WeaponShufflerEffect", "fields": {"interval": 8}},
      {"type": "ChargeReviveEffect", "fields": {"event_id": 4}},
      {"type": "ReviveEffect", "fields": {"event_id": 4, "kind": 2, "heal_percent": 40}},
      {"type": "DeathCountdownEffect", "fields": {"countdown": 90, "kill_bonus": 1, "hit_change": -3}},
      {"type": "WeaponActionEffect", "fields": {"action": "AttackDone"}},
      {"type": "PeriodicEffect", "fields": {"event_id": 12, "type": "Blast", "period": 8}},
      {"type": "StackingRecordsEffect", "fields": {"event_id": 12, "extra_event_ids": [13], "records": [{"stat_key": 3, "percent_value": 2}], "max_stacks": 4, "period": 3}},
      {"type": "LoadoutCycleEffect", "fields": {"event_id": 12, "period": 15, "damage_percent": 40}}
    ]}}}]}}})";
  engine::detail::ContentBuild build = engine::detail::BuildText(json, "content/tables/run_items.json", "asset");
  ASSERT_TRUE(build.ok()) << build.errors.front();
  const RunItemData item = build.asset.As<RunItemDataTable>()->Get(RunItemId{1});
  ASSERT_EQ(item.effects.Count(), 20);
  const auto& effects = *item.effects.effects();
  // These casts check the class as well as the field, because a reference cast throws when the
  // object is of another type. The entries not picked out here are covered by the successful build
  // and the count.
  EXPECT_EQ(dynamic_cast<EnemyModifierEffect&>(*effects[0]).modifiers.add_3, 1.5f);
  EXPECT_EQ(dynamic_cast<StatEffect&>(*effects[1]).type, StatEffectType::GrantAbilityCharge);
  EXPECT_EQ(dynamic_cast<ReloadBoostEffect&>(*effects[7]).mode, ReloadBoostMode::Shorten);
  EXPECT_EQ(dynamic_cast<TimedRecordEffect&>(*effects[4]).timed.duration, 4.0f);
  EXPECT_EQ(dynamic_cast<ReviveEffect&>(*effects[14]).kind, ReviveKind::Kind2);
  EXPECT_EQ(dynamic_cast<PeriodicEffect&>(*effects[17]).type, PeriodicEffectType::Blast);
  const auto& extra = dynamic_cast<StackingRecordsEffect&>(*effects[18]).extra_event_ids;
  EXPECT_EQ(std::vector<int>(extra.begin(), extra.end()), std::vector<int>{13});
  EXPECT_EQ(dynamic_cast<LoadoutCycleEffect&>(*effects[19]).damage_percent, 40.0f);

  const char* unknown = R"({"asset": "RunItemDataTable", "fields": {"map": {"pairs": [
    {"key": 4, "value": {"name": "n", "effects": {"effects": [{"type": "HealEveryone", "fields": {}}]}}}]}}})";
  engine::detail::ContentBuild bad = engine::detail::BuildText(unknown, "content/tables/run_items.json", "asset");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.errors.front().find("content/tables/run_items.json"), std::string::npos) << bad.errors.front();
  // The error reports the position in the list, 0 for the first pair, and not the entry's key 4.
  EXPECT_NE(bad.errors.front().find("pairs[0]"), std::string::npos) << "the entry is named: " << bad.errors.front();
  EXPECT_NE(bad.errors.front().find("unknown type 'HealEveryone'"), std::string::npos) << bad.errors.front();
}

}  // namespace
}  // namespace game
