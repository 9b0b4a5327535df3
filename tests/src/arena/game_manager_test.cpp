// The game manager's publishing, mode tables, progress, escalation, victory and throttle rolls.
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "src/arena/game_manager.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/player/player_controller.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

// Managers, tables and progress live in static GameState slots that outlast a test, so the
// teardown empties them before the base class does its own part.
class GameManagerTest : public testing::GameStateTest {
 protected:
  void TearDown() override {
    GameState::game_manager = {};
    GameState::weapon_stats_table = {};
    GameState::rarity_table = {};
    GameState::music_disc_list = {};
    // A raw pointer into the disc list's own array, not a reference that keeps the list alive, so
    // it must not stay set once the list is released.
    GameState::music_discs = nullptr;
    GameState::highest_mode_reached = 0;
    GameState::mode_progress.clear();
    GameStateTest::TearDown();
  }
  // Adding the component already publishes it, so a call also replaces GameState::game_manager;
  // mode and escalating are set after that.
  engine::Ref<GameManager> Manager(int mode, bool escalating = false) {
    auto gm = MakeWith<GameManager>("GameManager");
    gm->mode = static_cast<StageId>(mode);
    gm->escalating = escalating;
    return gm;
  }
};

TEST_F(GameManagerTest, AwakePublishesAndASecondManagerReplacesEverySlot) {
  auto stats = engine::detail::NewObject<WeaponStatsTable>();
  auto discs = engine::detail::NewObject<VinylDiscList>();
  discs->discs = {{"t", {}, {}}};
  auto first = MakeObject("First");
  // Fields are set before Awake in a real scene; publish again after setting them here.
  auto gm = first->AddComponent<GameManager>();
  gm->weapon_stats_table = stats;
  gm->music_disc_list = discs;
  gm->current_entry_name = "Ambience";
  gm->Publish();
  EXPECT_EQ(GameState::game_manager.get(), gm.get());
  EXPECT_EQ(GameState::weapon_stats_table.get(), stats.get());
  EXPECT_EQ(GameState::music_discs, &discs->discs);
  EXPECT_EQ(GameState::current_entry_name, "Ambience");

  // The second manager has no tables and no entry name, and publishes these empty values too:
  // nothing of the first may show through.
  auto second = MakeWith<GameManager>("Second");
  EXPECT_EQ(GameState::game_manager.get(), second.get());
  EXPECT_FALSE(GameState::weapon_stats_table);
  EXPECT_EQ(GameState::music_discs, nullptr);
  EXPECT_EQ(GameState::current_entry_name, "");
}

TEST_F(GameManagerTest, OrderAndGradeTables) {
  // Both tables start at mode 2, so mode m sits at index m - 2. Order and grade differ: mode 5 has
  // order 5 but grade 2, and mode 4 has 3 for both.
  const int order[] = {0, 1, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  const int grade[] = {-1, 1, 3, 2, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};
  for (int m = 2; m <= 16; ++m) {
    EXPECT_EQ(GameManager::GetModeOrder(m), order[m - 2]) << m;
    EXPECT_EQ(GameManager::GetModeGrade(m), grade[m - 2]) << m;
  }
  EXPECT_EQ(GameManager::GetModeGrade(0), 0);
  // Unknown modes get grade -1 and order 0, the same values as mode 2, so neither number alone
  // tells an unknown mode from that one.
  for (int m : {1, 17, -3}) {
    EXPECT_EQ(GameManager::GetModeGrade(m), -1);
    EXPECT_EQ(GameManager::GetModeOrder(m), 0);
  }
  // 42 is no known mode and yields the fallback name, which mode 1 shares.
  EXPECT_NE(GameManager::GetModeName(5), GameManager::GetModeName(42));
  EXPECT_EQ(GameManager::GetModeName(1), GameManager::GetModeName(42));
}

// The highest mode goes by grade, not by number: mode 4 (grade 3) replaces mode 5 (grade 2), and
// mode 5 can't take the place back.
TEST_F(GameManagerTest, RankReachedAndHighestMode) {
  GameState::highest_mode_reached = 2;
  EXPECT_TRUE(GameManager::IsModeRankReached(2));
  EXPECT_FALSE(GameManager::IsModeRankReached(3));
  auto gm = Manager(5);
  gm->RaiseHighestMode();
  EXPECT_EQ(GameState::highest_mode_reached, 5);
  Manager(4)->RaiseHighestMode();  // grade 3 > grade 2
  EXPECT_EQ(GameState::highest_mode_reached, 4);
  Manager(5)->RaiseHighestMode();
  EXPECT_EQ(GameState::highest_mode_reached, 4);
}

TEST_F(GameManagerTest, StageUnlockAndCountsIgnoreReservedAndOutsideIndexes) {
  GameState::stats.stages_unlocked = BoolArray(18);
  // The array has indexes 0 to 17. Both ends are reserved, 99 lies outside and must not be
  // written, so 3 alone is marked.
  for (int s : {0, 17, 3, 99}) GameManager::MarkStageUnlocked(s);
  EXPECT_FALSE(GameState::stats.stages_unlocked[0]);
  EXPECT_FALSE(GameState::stats.stages_unlocked[17]);
  EXPECT_TRUE(GameState::stats.stages_unlocked[3]);
  EXPECT_EQ(GameManager::GetStageCount(0), 0);
  // Index 0 reads as 0 although its entry holds 4, and index 2 is past the end and also reads as
  // 0.
  GameState::stats.stage_counts = {4, 9};
  EXPECT_EQ(GameManager::GetStageCount(1), 9);
  EXPECT_EQ(GameManager::GetStageCount(2), 0);
}

// One call of the progress formula; done feeds both completion flags, and inputs left out keep
// their defaults.
struct ProgressCase {
  int mode;
  ModeProgressInputs in;
  bool done;
  float expected;
};
class ModeProgressTest : public ::testing::TestWithParam<ProgressCase> {};
TEST_P(ModeProgressTest, Computes) {
  const ProgressCase c = GetParam();
  EXPECT_NEAR(GameManager::ComputeModeProgress(c.mode, 2665.0f, c.done, c.done, c.in), c.expected, 1e-3f);
}
// Modes 3 and 6 give 90 points for distance, 1332.5 / 2665 * 90 = 45, and mode 6 shows up to 10
// more for boss damage: half its health makes 95. In mode 8 twice the distance is capped at 90,
// and an objective maximum of 0 adds nothing. Mode 5 gets (1 - 1/4) * 10 = 7.5. Mode 4 takes its
// input as the percentage. Modes 9 and 12 count time, 900 / 1800 * 99 = 49.5, and stop at 99 until
// done gives 100.
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeProgressTest,
    ::testing::Values(ProgressCase{3, {.player_progress = 1332.5f}, false, 45.0f},
                      ProgressCase{6, {.player_progress = 2665.0f, .boss_active = true, .boss_health = 50.0f,
                                       .boss_max_health = 100.0f},
                                   false, 95.0f},
                      ProgressCase{4, {.player_progress = 37.0f}, false, 37.0f},
                      ProgressCase{8, {.player_progress = 5330.0f, .objective_current = 0.0f, .objective_max = 0.0f},
                                   false, 90.0f},
                      ProgressCase{5, {.objective_current = 1.0f, .objective_max = 4.0f}, false, 7.5f},
                      ProgressCase{9, {.run_seconds = 900}, false, 49.5f},
                      ProgressCase{12, {.run_seconds = 2000}, false, 99.0f},
                      ProgressCase{9, {.run_seconds = 2000}, true, 100.0f},
                      ProgressCase{2, {.player_progress = 50.0f}, false, 0.0f}));

TEST_F(GameManagerTest, ProgressReadsThePlayerTheBossAndTheObjectiveOfTheScene) {
  auto gm = Manager(6);
  auto player = MakeWith<PlayerController>("Player");
  gm->player = player;
  player->furthest_z = 2665.0f;
  gm->boss = MakeWith<BossController>("Boss");
  // The boss's health is read from a separate Enemy, its body; half of it gone adds 5 to the 90
  // for the full distance.
  gm->boss->body = MakeWith<Enemy>("BossBody");
  gm->boss->body->health = 50;
  gm->boss->body->max_health = 100;
  EXPECT_NEAR(gm->GetModeProgress(), 95.0f, 1e-3f);
  gm->boss->game_object()->SetActive(false);
  EXPECT_NEAR(gm->GetModeProgress(), 90.0f, 1e-3f) << "an inactive boss counts for nothing";
  auto objective = MakeWith<Enemy>("Objective");
  objective->health = 1;
  objective->max_health = 4;
  gm->objective = objective;
  gm->mode = StageId{5};
  // With no distance covered, the 7.5 comes from the objective alone.
  player->furthest_z = 0;
  EXPECT_NEAR(gm->GetModeProgress(), 7.5f, 1e-3f);
  // Variant B's survival arenas keyed 3 to 8 measure no chase, track or objective.
  GameState::stats.game_variant = 1;
  // Boss, distance and objective are all present again, so a zero can come from the variant alone;
  // in variant A, mode 4 would report 50 here.
  gm->boss->game_object()->SetActive(true);
  player->furthest_z = 50.0f;
  for (int mode : {3, 4, 5}) {
    gm->mode = static_cast<StageId>(mode);
    EXPECT_EQ(gm->GetModeProgress(), 0.0f) << "variant B, stage " << mode;
  }
  GameState::stats.game_variant = 0;
}

TEST_F(GameManagerTest, BestProgressKeepsTheBetterValue) {
  GameState::mode_progress = std::vector<float>(17, 0.0f);
  auto gm = Manager(9);
  auto player = MakeWith<PlayerController>("Player");
  gm->player = player;
  // Whole seconds count: 900.5 is taken as 900 and gives 49.5. Mode 9 is stored at index 7, its
  // number minus 2.
  player->run_time = 900.5;
  gm->RecordBestProgress();
  EXPECT_FLOAT_EQ(GameState::mode_progress[7], 49.5f);
  // 100 seconds would be worth 5.5, less than the stored value, which must stay.
  player->run_time = 100;
  gm->RecordBestProgress();
  EXPECT_FLOAT_EQ(GameState::mode_progress[7], 49.5f);
  GameState::mode_progress.clear();
  gm->RecordBestProgress();  // logged, no write past the array
  EXPECT_FALSE(LoggedOfType(engine::LogType::Error).empty());
}

TEST_F(GameManagerTest, EscalationDoublesMultipliersAndMovesMarkers) {
  auto gm = Manager(9, true);
  gm->front_marker = MakeObject("Front");
  gm->rear_marker = MakeObject("Rear");
  auto player = MakeWith<PlayerController>("Player");
  GameState::player = player;  // the manager falls back on the published player
  player->spawn_blocked = true;
  // Three advances take the level from 1 to 4 and double both multipliers each time, 1 to 2 to 4
  // to 8. The player moves between them, so the markers must follow his last position: the front
  // one at z 52, the rear one 200 behind it at -148.
  for (int i = 0; i < 3; ++i) {
    player->transform()->set_position({0, 0, 50.0f + static_cast<float>(i)});
    gm->AdvanceModeLevel();
  }
  EXPECT_FALSE(player->spawn_blocked) << "a new level lets the spawns place enemies again";
  EXPECT_EQ(gm->level, 4);
  EXPECT_FLOAT_EQ(gm->health_multiplier, 8.0f);
  EXPECT_FLOAT_EQ(gm->damage_multiplier, 8.0f);
  EXPECT_FLOAT_EQ(gm->front_marker->transform()->position().z, 52.0f);
  EXPECT_FLOAT_EQ(gm->rear_marker->transform()->position().z, -148.0f);
  // The delay is divided by the second argument, with a floor of 0.01: 0.012 / 1.3 is about 0.009
  // and is raised to it, while 1.3 / 1.3 is 1.
  EXPECT_FLOAT_EQ(GameManager::ScaledSpawnDelay(0.012f, 1.3f), 0.01f);
  EXPECT_FLOAT_EQ(GameManager::ScaledSpawnDelay(1.3f, 1.3f), 1.0f);
}

TEST_F(GameManagerTest, EscalationReArmsEveryWaveTrigger) {
  auto gm = Manager(9, true);
  auto trigger = MakeWith<EnemySpawnTrigger>("Wave");
  trigger->entries = {{4, 1.3f}, {7, 0.012f}};
  // The trigger is left as if already used, entered and inactive, so both changes below must come
  // from the new level.
  trigger->player_inside = true;
  trigger->game_object()->SetActive(false);
  gm->wave_entries = {trigger, {}};  // a missing trigger is skipped
  gm->AdvanceModeLevel();
  EXPECT_FALSE(trigger->player_inside);
  EXPECT_TRUE(trigger->game_object()->active_self());
  // The entries' delays are scaled by the same rule, floor included.
  EXPECT_FLOAT_EQ(trigger->entries[0].delay, 1.0f);
  EXPECT_FLOAT_EQ(trigger->entries[1].delay, 0.01f);
}

TEST_F(GameManagerTest, DisplayOptionSwitchesTheVolumeBesideEveryCamera) {
  auto camera = MakeWith<engine::Camera>("Camera");
  auto volume = camera->game_object()->AddComponent<engine::Volume>();
  // Set before the manager exists, since the manager applies the option by the end of its first
  // step.
  GameState::options.option_flag_43 = true;
  auto gm = Manager(3);
  Step();
  ASSERT_EQ(gm->toggled_components.size(), 1u);
  EXPECT_FALSE(volume->enabled()) << "the option on turns the effects off";
  // The explicit call wins over the option, which is still on.
  gm->SetListValue(true);
  EXPECT_TRUE(volume->enabled());
  // This fixture's teardown doesn't touch the options, so the flag is put back by hand.
  GameState::options.option_flag_43 = false;
}

// The conditions for arming the exit object: mode, gate, whether the list entry was shown before,
// and the variant.
struct SequenceCase {
  int mode;
  bool gate_blocked;
  bool list_shown_first;
  bool triggered;
  int variant = 0;  // variant B's arenas share the numbers of the boss modes as stage keys
};
// Built on the base fixture, without the teardown of GameManagerTest, so the test resets the
// manager slot and the variant itself.
class BossSequenceTest : public testing::GameStateTest, public ::testing::WithParamInterface<SequenceCase> {};
TEST_P(BossSequenceTest, ArmingTriggersOnlyOnBossModesWithTheEntryShownAndTheGateOpen) {
  const SequenceCase c = GetParam();
  GameState::stats.game_variant = c.variant;
  auto gm = MakeWith<GameManager>("GameManager");
  gm->mode = static_cast<StageId>(c.mode);
  auto corridor = MakeObject("corridor");
  MakeObject("segment", corridor->transform());
  MakeObject("segment", corridor->transform());
  MakeObject("cap", corridor->transform());
  gm->sequence_list = corridor->AddComponent<OrderedChildList>();
  gm->sequence_gate = MakeWith<SequenceGate>("Gate");
  gm->sequence_gate->blocked = c.gate_blocked;
  gm->sequence_object = MakeWith<PlayerSequenceObject>("Exit");
  Step();
  // This call shows the list's entry; when it is left out, arming must have no effect on the exit
  // object.
  if (c.list_shown_first) gm->NotifyChargeObject();
  gm->ArmChargeObject();
  EXPECT_EQ(gm->sequence_object->armed, c.triggered);
  // The gate's own flag depends on mode and variant alone: it is armed even when blocked or when
  // the entry wasn't shown, cases in which the exit object stays unarmed.
  EXPECT_EQ(gm->sequence_gate->armed, (c.mode == 3 || c.mode == 6) && c.variant == 0);
  GameState::game_manager = {};
  GameState::stats.game_variant = 0;
}
// The first two cases meet every condition; each of the others breaks one: a blocked gate, an
// entry not shown, a mode other than 3 and 6, or variant B.
INSTANTIATE_TEST_SUITE_P(Cases, BossSequenceTest,
                         ::testing::Values(SequenceCase{3, false, true, true}, SequenceCase{6, false, true, true},
                                           SequenceCase{3, true, true, false}, SequenceCase{3, false, false, false},
                                           SequenceCase{4, false, true, false}, SequenceCase{9, false, true, false},
                                           SequenceCase{3, false, true, false, 1}, SequenceCase{6, false, true, false, 1}));

TEST_F(GameManagerTest, VictoryCountsDownWithFrameTime) {
  auto gm = Manager(3);
  gm->victory_delay = 0.5f;
  auto player = MakeWith<PlayerController>("Player");
  GameState::player = player;
  gm->boss = MakeWith<BossController>("Boss");
  auto part = MakeObject("BossPart");
  gm->boss->death_hidden_object = part;
  gm->BeginVictory();
  EXPECT_FLOAT_EQ(player->hit_invuln_timer, 999999.0f) << "the player can no longer be hurt";
  EXPECT_FALSE(part->active_self()) << "the boss shows its death look on mode 3";
  // Set by hand so that the reset has something to undo: it must revive the player and show the
  // hidden boss part again.
  player->alive = false;
  gm->ResetModeObjects();
  EXPECT_TRUE(part->active_self()) << "back in the run, the boss's arena returns";
  EXPECT_TRUE(player->alive);
  GameState::player = {};
  EXPECT_FLOAT_EQ(gm->victory_countdown, 0.5f);
  // At 60 frames a second, 20 frames make 0.33 s, short of the 0.5 s delay; 15 more make 0.58 s
  // and pass it.
  Step(20);
  EXPECT_FALSE(gm->victory_reached());
  Step(15);
  EXPECT_TRUE(gm->victory_reached());
}

TEST_F(GameManagerTest, TierChances) {
  TierChances a{};
  GameManager::BuildTierChancesA(a);
  // The chances add up to 1, with 0 for the last tier. One builder fills a struct passed in, the
  // other returns one, and both must give the same table.
  const TierChances expected = {0.55f, 0.3f, 0.1f, 0.045f, 0.005f, 0.0f};
  EXPECT_EQ(a, expected);
  EXPECT_EQ(GameManager::BuildTierChancesB(), expected);
}

// The inputs are the live enemy count and the level, followed by the four thresholds expected for
// them. A roll skips when its draw is at or above the threshold, so a lower number means more
// skipping.
struct ThresholdCase {
  int alive;
  int level;
  float effect, impact, effect_for, named;
};
class ThrottleThresholdTest : public ::testing::TestWithParam<ThresholdCase> {};
TEST_P(ThrottleThresholdTest, Tables) {
  const ThresholdCase c = GetParam();
  EXPECT_FLOAT_EQ(GameManager::EffectSkipThreshold(c.alive), c.effect);
  EXPECT_FLOAT_EQ(GameManager::ImpactSkipThreshold(c.alive), c.impact);
  EXPECT_FLOAT_EQ(GameManager::EffectSkipForThreshold(c.alive, c.level), c.effect_for);
  EXPECT_FLOAT_EQ(GameManager::NamedEffectSkipThreshold(c.alive, c.level), c.named);
}
// The rows sit near the steps of the tables: going from 5 to 6 enemies drops the plain effect
// threshold from 1 to 0.5. The last row has no enemies at all, so its 0.6 and 0.8 come from the
// level.
INSTANTIATE_TEST_SUITE_P(Cases, ThrottleThresholdTest,
                         ::testing::Values(ThresholdCase{25, 15, 0.1f, 0.2f, 0.03f, 0.06f},
                                           ThresholdCase{11, 8, 0.2f, 0.2f, 0.125f, 0.175f},
                                           ThresholdCase{6, 5, 0.5f, 0.2f, 0.6f, 0.45f},
                                           ThresholdCase{5, 4, 1.0f, 0.3f, 1.0f, 1.0f},
                                           ThresholdCase{0, 7, 1.0f, 0.3f, 0.6f, 0.8f}));

TEST_F(GameManagerTest, RollsSkipOnlyInEscalationAndOnlyThrottledNames) {
  auto enemies = MakeWith<EnemyManager>("Enemies");
  enemies->alive_count = 25;
  GameState::enemy_manager = enemies;
  auto calm = Manager(9, false);
  // Repeated because one random roll could pass by luck; outside escalation no draw may skip, even
  // with 25 enemies alive.
  for (int i = 0; i < 50; ++i) {
    EXPECT_FALSE(GameManager::RollEffectSkip());
    EXPECT_FALSE(GameManager::RollEffectSkipFor(*calm));
    EXPECT_FALSE(GameManager::RollNamedEffectSkip(*calm, "BloodSplat"));
  }
  auto gm = Manager(9, true);
  gm->level = 15;
  EXPECT_FALSE(GameManager::RollNamedEffectSkip(*gm, "NotThrottled"));
  // With a seeded generator the rolls match the same draws compared with the threshold.
  engine::Random::InitState(77);
  // The expected results are drawn first. Comparing them one by one also requires that a roll
  // takes exactly one draw, or the two sequences would drift apart.
  std::vector<bool> expected;
  for (int i = 0; i < 200; ++i) expected.push_back(engine::Random::value() >= 0.03f);
  // Seeding again with the same number restarts the sequence for the real rolls.
  engine::Random::InitState(77);
  int skipped = 0;
  for (int i = 0; i < 200; ++i) {
    const bool skip = GameManager::RollEffectSkipFor(*gm);
    EXPECT_EQ(skip, expected[static_cast<std::size_t>(i)]);
    skipped += skip ? 1 : 0;
  }
  // About 97 % of the draws lie at or above 0.03, some 194 of 200, so 180 leaves room for chance.
  EXPECT_GT(skipped, 180);
  // The teardown above doesn't clear this slot, so the test does.
  GameState::enemy_manager = {};
}

}  // namespace
}  // namespace game
