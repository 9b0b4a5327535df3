// The end of a run: the score in its 32-bit arithmetic, the leaderboard's plausibility and integrity
// rules, the pity counter, the unlock list, the leaderboard answer, the counters that must not
// depend on analytics, and the guard that keeps the ending key press from also leaving the run.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/time.h"
#include "src/arena/game_manager.h"
#include "src/core/mode_rules.h"
#include "src/core/platform_service.h"
#include "src/hud/end_screen_panel.h"
#include "src/hud/leaderboard_row.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/run_summary_panel.h"
#include "src/hud/weapon_summary_row.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/unlock_entry_widget.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/hud/hud_fixture.h"

namespace game {
namespace {

using engine::Ref;

// Stands in for the platform and keeps what the HUD sends. Leaderboard callbacks are stored, not
// run, so a test decides when an answer arrives, and can deliver it late or after the HUD is
// destroyed.
class RecordingBoards : public PlatformService {
 public:
  // Each pair is the score and the also_second flag of one upload.
  std::vector<std::pair<int, bool>> uploads;
  std::vector<AchievementId> achievements;
  std::vector<LeaderboardCallback> requests;
  std::vector<std::pair<int, int>> ranges;
  void UploadScore(int score, bool also_second) override { uploads.push_back({score, also_second}); }
  void SetAchievement(AchievementId id) override { achievements.push_back(id); }
  // Both lists grow together, so ranges[i] holds the first and last position asked for by
  // requests[i].
  void RequestLeaderboardEntries(int, LeaderboardCallback callback, int first, int last, bool, bool, bool) override {
    requests.push_back(std::move(callback));
    ranges.push_back({first, last});
  }
};

// Keeps only the parts of the analytics stream that the tests compare; the overrides with empty
// bodies drop the rest.
class RecordingSink : public AnalyticsEvents {
 public:
  std::vector<int> sent;
  std::vector<std::pair<int, int>> ints;  // (param, value) of the result event
  void Initialise() override {}
  void SendEvent(int event) override {
    // Event 2 is left out, so a test can compare the whole sequence of the other events exactly.
    if (event != 2) sent.push_back(event);
  }
  void AddInt(int event, AnalyticsParam param, int value) override {
    if (event == 12) ints.push_back({static_cast<int>(param), value});
  }
  void AddBool(int, AnalyticsParam, bool) override {}
  void AddDouble(int, AnalyticsParam, double) override {}
  void AddString(int, AnalyticsParam, const std::string&) override {}
  void SetUserValue(AnalyticsUserValue, int64_t) override {}
};

// Puts a recording platform and a bare game manager into the global GameState. The manager's mode
// is 3, which is why the tests read index 3 of the per-mode counters.
class EndOfRunTest : public testing::HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The tests compare absolute counts and best scores, and ShowRunSummary writes to the same
    // global state, so each test begins with new save data.
    GameState::NewSaveData(1, 0);
    AchievementRegistry::BuildIndexMap();
    boards = MakeWith<RecordingBoards>("platform");
    GameState::platform_services = boards;
    auto gm = MakeObject("game_manager");
    gm->SetActive(false);  // a bare manager: only its mode is read
    manager = gm->AddComponent<GameManager>();
    manager->mode = StageId{3};
    GameState::game_manager = manager;
  }
  void TearDown() override {
    // A test may have pointed this at a sink on its own stack. That sink is gone by now, so the
    // pointer is cleared before the base class tears down the HUD.
    GameState::analytics_sink = nullptr;
    HudTest::TearDown();
  }
  // Variant B's end screen with its row prefabs.
  void EndScreenB(int unlock_rows = 0) {
    // The variant is part of the global stats, so calling this helper also switches the score,
    // weapon row and leaderboard paths that depend on it.
    GameState::stats.game_variant = 1;
    auto screen = UiObject("end_b")->AddComponent<EndScreenPanel>();
    auto prefabs = UiObject("prefabs");
    // The parent is inactive, so the template row under it never counts as a visible row itself.
    prefabs->SetActive(false);
    auto row = UiObject("leaderboard_row", prefabs->transform())->AddComponent<LeaderboardRow>();
    row->rank_text = Text("rank", row->transform());
    row->name_text = Text("name", row->transform());
    row->score_text = Text("score", row->transform());
    screen->leaderboardRowPrefab = row;
    screen->leaderboardRowParent = UiObject("leaderboard")->transform();
    screen->unlockRowParent = UiObject("unlocks")->transform();
    hud->endScreenB = screen;
    for (int i = 0; i < unlock_rows; ++i) {
      auto unlock = UiObject("unlock", screen->unlockRowParent)->AddComponent<UnlockEntryWidget>();
      // The rows start hidden; a row found active later was switched on by the code under test.
      unlock->game_object()->SetActive(false);
      hud->unlockRows.push_back(unlock);
    }
  }
  Ref<RecordingBoards> boards;
  Ref<GameManager> manager;
};

// The inputs of ScoreFromRun in call order, then the expected result. The name is printed when a
// case fails.
struct ScoreCase {
  const char* name;
  int32_t combo, level, kills;
  float damage, progress;
  int32_t seconds;
  bool completed;
  int32_t want;
};
class Scores : public EndOfRunTest, public ::testing::WithParamInterface<ScoreCase> {};

// The raw score is ((combo + 100 + level + kills) x 20 - damage) x 5, and a negative raw score
// gives 0. It is then divided by the whole progress over the seconds, at least 1, and finally
// doubled for a completed run or halved for a death.
TEST_P(Scores, TheScoreKeepsItsThirtyTwoBitArithmeticAndDivisor) {
  const ScoreCase c = GetParam();
  EXPECT_EQ(GameHud::ScoreFromRun(c.combo, c.level, c.kills, c.damage, c.progress, c.seconds, c.completed), c.want)
      << c.name;
}
INSTANTIATE_TEST_SUITE_P(
    EndOfRun, Scores,
    ::testing::Values(
        // raw = ((0 + 100 + 0 + 0) x 20 - 1940) x 5 = 300
        ScoreCase{"death", 0, 0, 0, 1940, 0, 60, false, 150}, ScoreCase{"completed", 0, 0, 0, 1940, 0, 60, true, 600},
        ScoreCase{"negative raw", 0, 0, 0, 3000, 0, 60, true, 0},
        // raw = (10 + 100 + 40 + 50) x 20 x 5 = 20000
        ScoreCase{"progress above the seconds divides", 10, 40, 50, 0, 50.9f, 10, true, 2 * (20000 / 5)},
        ScoreCase{"no seconds count as one", 10, 40, 50, 0, 50.9f, 0, false, (20000 / 50) / 2},
        ScoreCase{"seconds above the progress: divisor 1", 10, 40, 50, 0, 50.9f, 120, false, 10000},
        // 107374182 x 20 x 5 and the doubling wrap as 32-bit integers do.
        ScoreCase{"a streak past the range wraps", 107374082, 0, 0, 0, 0, 60, true, -80},
        ScoreCase{"damage past the range saturates", 0, 0, 0, 1e12f, 0, 60, true, 0}));

TEST_F(EndOfRunTest, OnlyPlausibleScoresFromCleanRunsReachTheLeaderboard) {
  struct Case {
    int32_t score;
    double time;
    int32_t level, kills;
    bool ok;
  };
  // A score below 10000000 needs nothing else. From there on time, level and kills must all reach
  // the minimum of the score's tier; each rejected row misses just one of them, by one.
  const Case cases[] = {{9999999, 0, 0, 0, true},          {10000000, 1499, 30, 200, false},
                        {10000000, 1500, 30, 200, true},   {99999999, 1500, 29, 200, false},
                        {100000000, 1920, 70, 400, true},  {100000000, 1920, 70, 399, false},
                        {500000000, 5399, 150, 1000, false}, {500000000, 5400, 150, 1000, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameHud::IsPlausibleScore(c.score, c.time, c.level, c.kills), c.ok) << c.score << " " << c.time;
  }

  player->run_kills = 10;  // score ((0 + 100 + 0 + 10) x 20) x 5 / 2 = 5500 on a death
  hud->ShowRunSummary();
  ASSERT_EQ(boards->uploads.size(), 1u);
  EXPECT_EQ(boards->uploads[0], (std::pair<int, bool>{5500, true}));
  EXPECT_EQ(GameState::stats.stage_counts[3], 5500) << "the best score of the mode";

  // In variant B the submitted score is run_score itself, 77 here, and not the result of the
  // formula.
  GameState::stats.game_variant = 1;
  GameState::constellations_active[23] = true;
  player->run_score = 77.0f;
  hud->ShowRunSummary();
  EXPECT_EQ(boards->uploads.back(), (std::pair<int, bool>{77, false})) << "constellation 23 keeps the second board";

  // The earlier two uploads stay in the list, so an unchanged size of 2 shows that this summary
  // sent nothing.
  hud->debugSwitchesUsed = true;
  hud->ShowRunSummary();
  EXPECT_EQ(boards->uploads.size(), 2u) << "a run with developer switches submits nothing";
}

// A score is notable when it is above 200000, or above a tenth of the best. Both limits are
// strict: 200001 passes although a tenth of 5000000 is 500000, and 1001 passes against 10000 while
// 1000 does not.
TEST_F(EndOfRunTest, NotableScoresRaiseThePityCounter) {
  EXPECT_FALSE(GameHud::IsNotableScore(200000, 5000000));
  EXPECT_TRUE(GameHud::IsNotableScore(200001, 5000000));
  EXPECT_TRUE(GameHud::IsNotableScore(1001, 10000));
  EXPECT_FALSE(GameHud::IsNotableScore(1000, 10000));
  GameState::stats.stage_counts[3] = 100000;
  player->run_kills = 10;
  hud->ShowRunSummary();
  EXPECT_EQ(GameState::runs_since_top_rarity, 0) << "5500 is not a tenth of 100000";
  // A tenth of 50000 is 5000, so the same 5500 now counts. The best score is set by hand before
  // each summary because the summary compares the run with it.
  GameState::stats.stage_counts[3] = 50000;
  hud->ShowRunSummary();
  EXPECT_EQ(GameState::runs_since_top_rarity, 1);
}

TEST_F(EndOfRunTest, TheSecondCharacterMilestoneUnlocksItsAchievement) {
  // Each pair is a character and the achievement expected for it, with 0 for none. Character 18
  // sits right after one that has an achievement and must not get one.
  for (const auto& [character, achievement] : std::vector<std::pair<int, int>>{{0, 26}, {17, 108}, {5, 0}, {18, 0}}) {
    // Cleared on each pass, so the size check below counts this character's achievements alone.
    boards->achievements.clear();
    GameState::selected_character_id = character;
    // One short of the target of 5000, so the progress of a single run crosses it and would
    // overshoot without the cap.
    GameState::character_counts[static_cast<std::size_t>(character)] = 4999;
    player->experience = 2.5f;
    player->experience_spent = 1.0f;
    hud->ShowRunSummary();
    EXPECT_EQ(GameState::character_counts[static_cast<std::size_t>(character)], 5000) << "capped at the target";
    EXPECT_EQ(boards->achievements.size(), achievement != 0 ? 1u : 0u) << character;
    if (achievement != 0 && !boards->achievements.empty()) {
      EXPECT_EQ(boards->achievements[0], AchievementId{achievement});
    }
  }
}

// Variant A's character progress takes the experience held and the requirement of the level in
// progress, not the experience already turned into levels.
TEST_F(EndOfRunTest, VariantACharacterProgressAddsTheExperienceNeeded) {
  GameState::selected_character_id = 2;
  GameState::character_counts[2] = 0;
  player->experience = 2.5f;
  player->experience_needed = 7;
  // Large on purpose: if the spent experience leaked into the sum, the count would be in the
  // hundreds instead of 9.
  player->experience_spent = 400.0f;
  hud->ShowRunSummary();
  EXPECT_EQ(GameState::character_counts[2], 9) << "trunc(2.5 + 7)";
}

// Variant B's weapon rows show a weapon raised past its top level at the level it reached.
TEST_F(EndOfRunTest, VariantBWeaponRowsCountTheLevelsPastTheTop) {
  EndScreenB();
  auto view = UiObject("row")->AddComponent<WeaponSummaryRowView>();
  view->levelText = Text("level", view->transform());
  view->game_object()->SetActive(false);
  hud->summaryRowsB = {view};
  auto weapon = MakeWith<WeaponBase>("weapon");
  weapon->level = 4;                 // the top level, 5 as shown
  weapon->upgrade_applications = 2;  // two more packages bought past it
  player->weapons[0].push_back(weapon);
  hud->FillWeaponSummary();
  EXPECT_TRUE(view->game_object()->active_self());
  EXPECT_EQ(view->levelText->text(), "7");
}

// The first occurrence of an id keeps its place and later ones are dropped. The limit counts
// unique ids: {3, 3, 5, 7} with room for 2 gives {3, 5}, whereas cutting the list before removing
// duplicates would give only {3}.
TEST_F(EndOfRunTest, TheUnlockListShowsEachUnlockOnceAndNeverMoreThanItsRows) {
  EXPECT_EQ(GameHud::UniqueUnlockRows({UnlockId{3}, UnlockId{3}, UnlockId{5}, UnlockId{7}, UnlockId{5}}, 121),
            (std::vector<UnlockId>{UnlockId{3}, UnlockId{5}, UnlockId{7}}));
  EXPECT_EQ(GameHud::UniqueUnlockRows({UnlockId{3}, UnlockId{3}, UnlockId{5}, UnlockId{7}}, 2),
            (std::vector<UnlockId>{UnlockId{3}, UnlockId{5}}));
  EndScreenB(2);
  // The list is read from its end: 6 takes the first row, 4 the second, the repeated 4 is skipped,
  // and 9 finds no row left.
  GameState::stats.arena.achievement_popups_to_show = {UnlockId{9}, UnlockId{4}, UnlockId{4}, UnlockId{6}};
  hud->FillWeaponSummary();
  EXPECT_EQ(hud->unlockRows[0]->unlock_id, 6) << "newest first";
  EXPECT_EQ(hud->unlockRows[1]->unlock_id, 4);
  EXPECT_TRUE(hud->unlockRows[1]->game_object()->active_self());
}

TEST_F(EndOfRunTest, TheLeaderboardListsTheAnswerWithOtherUsersNamesAsPlainText) {
  EndScreenB();
  hud->endScreenB->leaderboardNavigator = UiObject("board_view")->AddComponent<MenuListNavigator>();
  // Filling the summary is what sends the leaderboard request; the rows appear only once the
  // stored callback is run.
  hud->FillWeaponSummary();
  ASSERT_EQ(boards->requests.size(), 1u);
  EXPECT_EQ(boards->ranges[0], (std::pair<int, int>{0, 13})) << "fourteen positions after the rows shown";
  std::vector<LeaderboardEntry> entries(2);
  entries[0].name = "<color=red><size=200>Evil</size></color>";
  entries[0].global_rank = 1;
  entries[0].score = 123456;
  entries[0].user_id_text = "76561190000000001";
  entries[1].name = "me";
  entries[1].global_rank = 2;
  entries[1].is_local_user = true;
  // Plays the platform's successful answer with two entries.
  boards->requests[0](entries, true);
  ASSERT_EQ(hud->leaderboardRows.size(), 2u);
  auto other = hud->leaderboardRows[0];
  EXPECT_EQ(other->name_text->text(), entries[0].name);
  EXPECT_FALSE(other->name_text->rich_text()) << "another user's markup styles nothing";
  EXPECT_EQ(other->rank_text->text(), "#1");
  EXPECT_EQ(other->score_text->text(), "123,456");
  EXPECT_EQ(other->user_id, entries[0].user_id_text);
  // The local user's name is picked out by colour, decided by is_local_user and not by the name.
  EXPECT_TRUE(hud->leaderboardRows[1]->name_text->color() == (engine::Color{1.0f, 0.92157f, 0.01569f, 1.0f}));
  EXPECT_FLOAT_EQ(other->name_text->font_size(), 28.0f);
  EXPECT_EQ(hud->endScreenB->leaderboardRowParent->child_count(), 3) << "the end marker follows the rows";

  // A second request makes the first answer stale; a HUD that is gone takes no answer at all.
  hud->FillWeaponSummary();
  ASSERT_EQ(boards->requests.size(), 2u);
  // Two rows are already listed, so the next request starts at position 2.
  EXPECT_EQ(boards->ranges[1].first, 2);
  boards->requests[0](entries, true);
  EXPECT_EQ(hud->leaderboardRows.size(), 2u);
  // A failed answer adds no entry and keeps the rows already there; only the last child changes,
  // to the message about the connection.
  boards->requests[1]({}, false);
  EXPECT_EQ(hud->leaderboardRows.size(), 2u);
  auto last = hud->endScreenB->leaderboardRowParent->GetChild(hud->endScreenB->leaderboardRowParent->child_count() - 1);
  EXPECT_EQ(last->game_object()->GetComponent<LeaderboardRow>()->name_text->text(), Tr("leaderboard_no_connection"));
  hud->FillWeaponSummary();
  engine::Object::Destroy(hud->game_object());
  // The step lets the destruction take effect before the answer arrives. Nothing is asserted
  // afterwards: the test passes if the callback returns without touching the HUD.
  Step();
  boards->requests[2](entries, true);  // must not touch the destroyed HUD
}

TEST_F(EndOfRunTest, TheModesResultIsCountedWithOrWithoutAnalytics) {
  hud->ShowRunSummary();
  EXPECT_EQ(GameState::stats.arena.mode_counts_b[3], 1) << "a failure, with no analytics sink";
  EXPECT_EQ(GameState::stats.arena.variant_value_a, 1);
  // Lives on this test's stack; TearDown clears the global pointer to it.
  RecordingSink sink;
  GameState::analytics_sink = &sink;
  // mode_progress is indexed by the mode's order, not by its id, hence the conversion. At 100 the
  // run counts as completed and goes to mode_counts_a instead of mode_counts_b.
  GameState::mode_progress[static_cast<std::size_t>(ModeRules::GetModeOrder(3))] = 100.0f;
  player->weapons[0].push_back(MakeWith<WeaponBase>("weapon"));
  hud->ShowRunSummary();
  EXPECT_EQ(GameState::stats.arena.mode_counts_a[3], 1);
  // The order matters as well as the set: the result event, 12, comes last.
  EXPECT_EQ(sink.sent, (std::vector<int>{3, 4, 0, 6, 12}));
  EXPECT_NE(std::find(sink.ints.begin(), sink.ints.end(), std::pair<int, int>{53, 1}), sink.ints.end())
      << "the completion count after raising it";
  // Both summaries count, the one without a sink included.
  EXPECT_EQ(GameState::runs_finished, 2);
}

TEST_F(EndOfRunTest, TheWeaponTableGrowsByOneRowPerWeapon) {
  auto summary = UiObject("summary")->AddComponent<RunSummaryPanel>();
  summary->weaponTable = Rect(UiObject("table", summary->transform()));
  summary->weaponTable->set_size_delta({600, 300});
  summary->weaponTableLayout = UiObject("layout")->AddComponent<engine::VerticalLayoutGroup>();
  summary->weaponTableLayout->set_spacing(40);
  hud->endScreenA = summary;
  hud->FillWeaponSummary();
  EXPECT_FLOAT_EQ(summary->weaponTable->rect().height, 300.0f) << "no weapons: the height stays";
  for (int i = 0; i < 2; ++i) player->weapons[static_cast<std::size_t>(i)].push_back(MakeWith<WeaponBase>("weapon"));
  hud->FillWeaponSummary();
  // Each weapon brings one spacing of 40 and a fixed 80 comes off: 2 x 40 + 300 - 80 = 300.
  EXPECT_FLOAT_EQ(summary->weaponTable->rect().height, 2 * 40 + 300 - 80);
}

TEST_F(EndOfRunTest, LeavingWaitsHalfASecondAfterTheEndPanelUnlessForced) {
  hud->endPanel = UiObject("end_panel");
  // Serves as the witness for leaving: both ways out reset it to 0, so a 9 means that the run was
  // not left.
  GameState::run_stats.carried_score = 9;
  hud->ShowEndPanel();
  // With game time stopped the wait can only run out on unscaled time.
  engine::Time::set_time_scale(0.0f);
  hud->QuitRunToMenu(false);
  hud->RestartRun();
  EXPECT_EQ(GameState::run_stats.carried_score, 9) << "the key press that ended the run does not leave it";
  Step(31);  // just over half an unscaled second
  hud->RestartRun();
  EXPECT_EQ(GameState::run_stats.carried_score, 0);
  // Set again so that the reset by the forced quit can be told from the one by the restart.
  GameState::run_stats.carried_score = 9;
  hud->HideEndPanel();
  hud->QuitRunToMenu(true);
  EXPECT_EQ(GameState::run_stats.carried_score, 0) << "forced at once";
  // The time scale is global and would freeze later tests. The checks above are EXPECT, which do
  // not end the test, so this line is reached even when one fails.
  engine::Time::set_time_scale(1.0f);
}

}  // namespace
}  // namespace game
