// Variant A's achievement page: one row per achievement filled by its reward's kind, an achievement
// whose counter reached its target granted once through the registry, the rows sorted by state and
// filtered by reward kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "src/core/platform_service.h"
#include "src/menus/unlock_list_entry.h"
#include "src/profile/achievement_registry.h"
#include "tests/src/menus/menu_fixture.h"

namespace game::testing {
namespace {

// Keeps every report in order, repeats included, so a test can count how often one achievement was
// announced.
class RecordingPlatform : public PlatformService {
 public:
  std::vector<AchievementId> achievements;
  void SetAchievement(AchievementId id) override { achievements.push_back(id); }
};

class AchievementPageTest : public MenuContentTest {
 protected:
  // Both steps run in the callback handed to LoadMenu, so the state is in place when the menu
  // fills its rows. `before` comes last and can override the tutorial setting; it is tested first
  // because calling an empty std::function throws.
  MainMenu* Load(const std::function<void()>& before = {}) {
    return LoadMenu(0, [before] {
      GameState::show_tutorials = false;
      if (before) before();
    });
  }
  // The platform object outlives scene loads and GameState is static, so the reference is dropped
  // here to keep one test's recorder out of the next.
  void TearDown() override {
    GameState::platform_services = {};
    MenuContentTest::TearDown();
  }
  // Ids and positions are different numbers: the saved flags and the menu's rows are indexed by
  // position in the registry, so an id has to be converted first.
  static int Index(int id) { return AchievementRegistry::IndexOf(AchievementId{id}); }
  // Sorting moves the rows' transforms but not this list, so the position finds the right row even
  // after a sort.
  UnlockListEntry& Row(MainMenu* menu, int id) { return *menu->achievement_rows[static_cast<size_t>(Index(id))]; }
  // A missing object counts as hidden. The object's own switch is read and not its parents', so a
  // row's parts can be checked while the page is closed.
  static bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->active_self(); }
  template <class T>
  static bool Shown(const engine::Ref<T>& c) { return c && c->game_object()->active_self(); }
  // Gives the place on screen order, which the sort changes, unlike the index in achievement_rows.
  // The transform must have a parent; -1 means that the parent does not list it.
  static int SiblingIndex(const engine::Ref<engine::Transform>& t) {
    const engine::Ref<engine::Transform> parent = t->parent();
    for (int i = 0; i < parent->child_count(); ++i)
      if (parent->GetChild(i) == t) return i;
    return -1;
  }
};

struct RewardCase {
  int achievement;
  int kind;
  std::function<bool(const UnlockListEntry&)> holds;
};

TEST_F(AchievementPageTest, EachRowShowsItsRewardByKind) {
  MainMenu* menu = Load();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(static_cast<int>(menu->achievement_rows.size()), AchievementRegistry::count());
  // One achievement for each reward kind from 0 to 5. Kinds 0 and 3 use no tooltip in these
  // checks' terms or switch both off, kind 2 uses tooltip b, and kinds 1, 4 and 5 use tooltip a.
  const std::vector<RewardCase> cases{
      {14, 0, [](const UnlockListEntry& r) {
         // The achievement is still locked, so its amount stands in the unclaimed pair of text and
         // mark, and the claimed pair must be hidden; showing both would print the reward twice.
         return Shown(r.unclaimed_amount_text) && r.unclaimed_amount_text->text() == "500" && Shown(r.unclaimed_mark) &&
                !Shown(r.claimed_amount_text) && !Shown(r.claimed_mark);
       }},
      {4, 1, [](const UnlockListEntry& r) { return Shown(r.weapon_icon) && r.tooltip_a_enabled && !r.reward_tooltip_text.empty(); }},
      {93, 2, [](const UnlockListEntry& r) { return Shown(r.constellation_icon) && r.tooltip_b_enabled; }},
      {88, 3, [](const UnlockListEntry& r) { return Shown(r.kind_3_mark) && !r.tooltip_a_enabled && !r.tooltip_b_enabled; }},
      {13, 4, [](const UnlockListEntry& r) { return Shown(r.weapon_icon) && r.tooltip_a_enabled && !r.reward_tooltip_text.empty(); }},
      {19, 5, [](const UnlockListEntry& r) { return Shown(r.run_item_icon) && r.tooltip_a_enabled; }},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.achievement);
    // Checks the table's own assumption first: if the content gave this achievement another reward
    // kind, the test stops here instead of blaming the row.
    ASSERT_EQ(AchievementRegistry::GetReward(AchievementId{c.achievement}).kind, c.kind);
    const UnlockListEntry& row = Row(menu, c.achievement);
    EXPECT_EQ(row.achievement_id, c.achievement);
    EXPECT_TRUE(c.holds(row));
    EXPECT_TRUE(Shown(row.progress_bar)) << "locked: the bar shows the progress";
  }
}

// A counter at its target grants the achievement through the registry, so its reward and the
// platform follow; filling the row again grants nothing more.
TEST_F(AchievementPageTest, ACounterAtItsTargetIsGrantedOnceWithItsReward) {
  auto platform = MakeWith<RecordingPlatform>("Platform");
  // Loading the menu scene would otherwise destroy the recorder along with the rest of the old
  // scene.
  engine::Object::DontDestroyOnLoad(platform->game_object());  // as the start-up's holder is
  MainMenu* menu = Load([platform] {
    GameState::platform_services = platform;
    GameState::stats.stat_01 = 1000;  // achievement 18's counter reached its target while in a run
  });
  ASSERT_NE(menu, nullptr);
  const AchievementId id{18};
  EXPECT_TRUE(AchievementRegistry::IsUnlocked(id)) << "the menu's start fills the rows";
  // The number of reports after the load is kept as a baseline. It need not be exactly one; what
  // matters is that filling the row again does not raise it.
  const auto reports = std::count(platform->achievements.begin(), platform->achievements.end(), id);
  EXPECT_GE(reports, 1) << "the platform hears of it";
  // The first profile level takes 100 experience, so this reward is just enough for level 1. A
  // second payment would show as further experience or levels.
  EXPECT_EQ(GameState::stats.profile_level, 1) << "the reward's 100 experience was paid";
  EXPECT_TRUE(GameState::achievement_rewards_claimed[static_cast<size_t>(Index(18))]);
  UnlockListEntry& row = Row(menu, 18);
  EXPECT_FALSE(Shown(row.progress_bar));
  EXPECT_EQ(row.progress_text->text(), "Completed");
  // Two more fills with the counter still at its target: the unlocked and claimed flags must stop
  // both the grant and the payment from repeating.
  menu->FillAchievementRow(Index(18));
  menu->FillAchievementRow(Index(18));
  EXPECT_EQ(std::count(platform->achievements.begin(), platform->achievements.end(), id), reports);
  EXPECT_EQ(GameState::stats.profile_level, 1);
}

TEST_F(AchievementPageTest, AnUnlockedAchievementsUnpaidRewardIsPaidWhenItsRowCountsItClaimed) {
  MainMenu* menu = Load([] {
    // Sets the unlocked flag alone and leaves the claimed flag off, so the unlock itself cannot
    // have paid the reward. Filling the rows during the load has to notice the gap and pay.
    GameState::achievements_unlocked[static_cast<size_t>(Index(14))] = true;  // saved before its claim
  });
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(GameState::achievement_rewards_claimed[static_cast<size_t>(Index(14))]);
  // 500 experience: levels of 100, 125 and 150, and 125 towards the next.
  EXPECT_EQ(GameState::stats.profile_level, 3);
  // The first three levels use 100 + 125 + 150 = 375 of the 500, which leaves 125.
  EXPECT_FLOAT_EQ(GameState::stats.profile_experience, 125.0f);
  UnlockListEntry& row = Row(menu, 14);
  EXPECT_TRUE(Shown(row.claimed_amount_text));
  EXPECT_FALSE(Shown(row.unclaimed_amount_text));
}

TEST_F(AchievementPageTest, UnlockedRowsGoLastAndTheFilterShowsOneKindOrAll) {
  MainMenu* menu = Load();
  ASSERT_NE(menu, nullptr);
  for (int id : {13, 14, 88}) AchievementRegistry::Unlock(AchievementId{id});
  // The rows are filled again after all three unlocks and before the sort, so that the sort works
  // on rows which show the new state.
  for (int id : {13, 14, 88}) menu->FillAchievementRow(Index(id));
  menu->SortAchievementRows();
  const int n = menu->achievement_row_parent->child_count();
  // The three unlocked rows must take the last three places in any order: with 90 rows, for
  // example, places 87, 88 and 89.
  for (int id : {13, 14, 88}) EXPECT_GE(SiblingIndex(Row(menu, id).transform()), n - 3) << id;

  Click(Find("MainPage/MainButtonsA/AchievementsA"));
  ASSERT_EQ(menu->panel_state, MainMenu::kAchievementPage);
  // The reward kinds run from 0 to 5, so the value 6 stands for all of them.
  EXPECT_EQ(menu->achievement_filter->value(), 6);
  int shown = 0;
  for (int i = 0; i < AchievementRegistry::count(); ++i) {
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    const bool visible = menu->achievement_rows[static_cast<size_t>(i)]->game_object()->active_self();
    // Even with every kind selected, an achievement the registry excludes stays hidden, so the
    // number shown can be lower than the registry's count.
    EXPECT_EQ(visible, !AchievementRegistry::IsExcluded(id)) << static_cast<int>(id);
    shown += visible ? 1 : 0;
  }
  EXPECT_EQ(menu->CountShownAchievementRows(), shown);
  EXPECT_EQ(menu->CountUnlockedAchievementRows(), 3);
  EXPECT_TRUE(menu->first_row_selectables[0]) << "the first listed row is the page's default selection";

  // Setting the value is enough to filter the rows; the test makes no further call.
  menu->achievement_filter->set_value(4);
  for (int i = 0; i < AchievementRegistry::count(); ++i) {
    const AchievementId id = AchievementRegistry::GetAchievementAt(i);
    const bool expected = !AchievementRegistry::IsExcluded(id) && AchievementRegistry::GetReward(id).kind == 4;
    EXPECT_EQ(menu->achievement_rows[static_cast<size_t>(i)]->game_object()->active_self(), expected) << static_cast<int>(id);
  }
  // Of the three unlocked ones, 13 has a reward of kind 4, while 14 has kind 0 and 88 kind 3. The
  // count therefore covers the rows that pass the filter and not all unlocked ones.
  EXPECT_EQ(menu->CountUnlockedAchievementRows(), 1) << "achievement 13's weapon";
  EXPECT_EQ(menu->achievement_count_text->text(), "1 / " + std::to_string(menu->CountShownAchievementRows()) + " shown");
}

}  // namespace
}  // namespace game::testing
