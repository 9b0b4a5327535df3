// The level-up queue: gaining a level, opening the screen or the shop, continuing the queue as
// screens close, the developer time switches on resume, the choice requirement base, and the run's
// start after the intro.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "src/core/weapon_tables.h"
#include "src/player/debug_menu.h"
#include "src/hud/game_hud.h"
#include "src/profile/unlock_registry.h"
#include "src/run/character_stats.h"
#include "src/run_ui/level_up_screen.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game::testing {
namespace {

// Drives the player's level-up queue through its methods and reads the outcome from the panel, the
// pause flags and the counters. A queued entry becomes either a level with its screen or, while
// bonus screens are pending, a screen without a level; opening one pauses the player. SetUp wires
// the player, HUD, screen and shop by hand, and the tests call OpenLevelUp,
// ContinueQueuedLevelUps, Resume or BeginRunAfterIntro on them. Options, weapon tables and
// modifiers sit in the shared GameState and RunModifiers, so rows that reuse one player must reset
// them first.
class LevelUpQueueTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    events = MakeWith<engine::EventSystem>("events");
    player = MakeBarePlayer();
    hud = MakeWith<GameHud>("hud");
    for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::testing::RecordingBehaviour>("widget");
    player->hud = hud;
    auto screen_root = MakeObject("level up");
    screen = screen_root->AddComponent<LevelUpScreen>();
    // The panel hangs below the screen's root and starts inactive, so its own active flag tells
    // whether the screen has opened.
    panel = MakeObject("panel", screen_root->transform());
    panel->SetActive(false);
    for (int i = 0; i < 3; ++i) screen->choice_buttons.push_back(MakeWith<engine::Button>("choice", panel->transform()));
    player->level_up_screen = screen;
    // This flag chooses between the level-up screen and the shop when a level-up opens; the first
    // test clears it to reach the shop.
    player->level_up_enabled = true;
    // A screen with nothing to offer closes at once: one weapon that fits group 1 gives it a box.
    classes = engine::detail::NewObject<WeaponClassTable>();
    WeaponClassRecord record;
    record.classes = {WeaponClass{1}};
    classes->map.Add(WeaponId{1}, record);
    GameState::weapon_class_table = classes;
    rarities = engine::detail::NewObject<RarityTable>();
    rarities->map.Add(WeaponId{1}, Rarity::Common);
    GameState::rarity_table = rarities;
    shop = MakeWith<RunShop>("shop");
    shop->shopPanel = MakeObject("shop panel");
    shop->shopPanel->SetActive(false);
    player->shop = shop;
    Step();  // the HUD finds the event system
  }
  // The first widget stands for the whole group, which DisableHudGroup switches off together.
  bool HudEnabled() const { return hud->hudWidgets[0]->enabled(); }

  engine::Ref<engine::EventSystem> events;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
  engine::Ref<LevelUpScreen> screen;
  engine::Ref<engine::GameObject> panel;
  engine::Ref<RunShop> shop;
  engine::Ref<WeaponClassTable> classes;
  engine::Ref<RarityTable> rarities;
};

TEST_F(LevelUpQueueTest, OpeningPausesOnTheScreensFirstChoiceOrOpensTheShop) {
  player->OpenLevelUp(7);  // the argument is not read
  EXPECT_TRUE(player->paused);
  // Asking for the pause sets both flags at once, but the time scale only drops to 0 in the next
  // frame, hence the Step before it is checked.
  EXPECT_TRUE(player->pause_pending);
  EXPECT_TRUE(panel->active_self());
  EXPECT_EQ(events->current_selected_game_object(), screen->choice_buttons[0]->game_object());
  Step();  // the pause lands
  EXPECT_FLOAT_EQ(engine::Time::time_scale(), 0.0f);

  player->Resume();
  // Closed by hand, so that an inactive panel after the second call proves that the shop opened in
  // its place.
  panel->SetActive(false);
  player->level_up_enabled = false;
  player->OpenLevelUp();
  EXPECT_FALSE(panel->active_self());
  EXPECT_TRUE(shop->shopPanel->active_self());
  EXPECT_TRUE(player->paused);
}

// One row per rule that lets the queue go on or stops it. Rows share one player, so the loop puts
// back every input a row can change before it calls ContinueQueuedLevelUps once.
TEST_F(LevelUpQueueTest, ContinuingTheQueueOpensTheNextScreenOrStopsByItsRules) {
  struct Case {
    const char* name;
    bool queue_option, flush, blocking, modifier26, chained;
    int queued, bonus;
    // Expected afterwards.
    bool opened;
    // A normal level-up takes one from the queue and adds a level: queued 2 becomes 1, level 0
    // becomes 1. A bonus screen takes one from the queue and one from the bonus count and leaves
    // the level at 0.
    int level, queued_after, bonus_after;
  };
  // With the option off, pending bonus screens or the continue flag still let the queue go on. The
  // blocking flag is stronger than a pending bonus screen: that row keeps queued 2 and bonus 1
  // untouched.
  const Case cases[] = {
      {"queue option off", false, false, false, false, false, 2, 0, false, 0, 2, 0},
      {"queue option off, bonus screens pending", false, false, false, false, false, 2, 1, true, 0, 1, 0},
      {"queue option off, continue flag", false, true, false, false, false, 2, 0, true, 1, 1, 0},
      {"queued level-up", true, false, false, false, false, 2, 0, true, 1, 1, 0},
      {"bonus screen: no level", true, false, false, false, false, 1, 1, true, 0, 0, 0},
      {"modifier 26", true, false, false, true, false, 2, 0, false, 0, 2, 0},
      {"blocking flag", true, false, true, false, false, 2, 1, false, 0, 2, 1},
      {"shop pickup continuation", true, false, false, false, true, 2, 0, false, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player->Resume();
    panel->SetActive(false);
    player->level = 0;
    GameState::options.option_flag_6 = c.queue_option;
    player->flush_queued_level_ups = c.flush;
    player->level_up_rule_flag = c.blocking;
    // The modifiers are rebuilt for each row; otherwise modifier 26 would stay active in the rows
    // after its own and stop their queues too.
    RunModifiers::DestroyCurrent();
    RunModifiers::CreateForRun();
    if (c.modifier26) ActivateModifier(26);
    shop->chainedOpen = c.chained;
    player->queued_level_ups = c.queued;
    player->weapon_bonus_levels = c.bonus;

    player->ContinueQueuedLevelUps();
    EXPECT_EQ(panel->active_self(), c.opened);
    EXPECT_EQ(player->paused, c.opened);
    EXPECT_EQ(player->level, c.level);
    EXPECT_EQ(player->queued_level_ups, c.queued_after);
    EXPECT_EQ(player->weapon_bonus_levels, c.bonus_after);
    // The shop's continuation mark is used up by the call: the last row sets it, gets no screen
    // for it and finds it cleared.
    EXPECT_FALSE(shop->chainedOpen);
  }
}

TEST_F(LevelUpQueueTest, AnEmptyQueueGivesTheHudBackUnlessTheRunsStartOwnsIt) {
  GameState::options.option_flag_6 = true;
  // The run's start flag goes with the first continuation without screens, and the HUD comes back.
  hud->DisableHudGroup();
  player->intro_level_up_flag = true;
  player->ContinueQueuedLevelUps();
  EXPECT_FALSE(player->intro_level_up_flag);
  EXPECT_TRUE(HudEnabled());
  // Passed on by the continue flag, the start flag still owns the HUD: only the flag goes.
  hud->DisableHudGroup();
  player->intro_level_up_flag = true;
  player->flush_queued_level_ups = true;
  player->ContinueQueuedLevelUps();
  EXPECT_FALSE(player->intro_level_up_flag);
  EXPECT_FALSE(HudEnabled());
  // Before the run has begun the HUD stays off.
  player->flush_queued_level_ups = false;
  // The start flag and the continue flag are both off by now and the HUD is still disabled from
  // the step before, so the cinematic flag alone accounts for it staying off.
  player->cinematic = true;
  player->ContinueQueuedLevelUps();
  EXPECT_FALSE(HudEnabled());
}

TEST_F(LevelUpQueueTest, GainingALevelRaisesTheLevelRecordsAndTheFirstSecondHandWeapon) {
  auto weapon = MakeWith<WeaponBase>("hand weapon");
  player->weapons[1] = {weapon};
  player->group_count[1] = 1;
  ActivateModifier(59);
  // Modifier 59 gives the weapon in group 1 a level at every third player level, so 13 levels
  // yield 13 / 3 = 4 and the thirteenth adds nothing.
  for (int l = 1; l <= 13; ++l) player->GainLevel();
  EXPECT_EQ(player->level, 13);
  EXPECT_EQ(weapon->level, 4);  // at 3, 6, 9 and 12

  GameState::selected_character = 3;
  // The record only moves when it is beaten: reaching level 14 equals it and leaves 14, reaching
  // level 15 raises it to 15.
  GameState::stats.stat_70 = 14;
  player->GainLevel();
  EXPECT_EQ(GameState::stats.stat_70, 14);
  player->GainLevel();
  EXPECT_EQ(GameState::stats.stat_70, 15);
}

TEST_F(LevelUpQueueTest, TheChoiceRequirementBaseGrowsWithLevelAndQueue) {
  // Up to a sum of 6 the base is the sum plus 3. From there it climbs faster: 7 gives 11 and 8
  // gives 13, and 14 gives 27, more than the 25 that steps of 2 would reach.
  const std::pair<int, int> cases[] = {{0, 3}, {1, 4}, {2, 5}, {3, 6}, {6, 9}, {7, 11}, {8, 13}, {14, 27}};
  for (const auto& [sum, base] : cases) {
    // The sum is split between level and queue, 7 into level 3 and 4 queued, so both have to count
    // for the base to come out right.
    player->level = sum / 2;
    player->queued_level_ups = sum - sum / 2;
    EXPECT_EQ(PlayerController::GetChoiceRequirementBase(*player), base) << sum;
  }
}

TEST_F(LevelUpQueueTest, ResumeRestoresNormalTimeBeforeTheDeveloperSwitchesApply) {
  struct Case {
    bool slow, fast;
    float scale;
  };
  auto debug = MakeWith<DebugMenu>("debug");
  ASSERT_EQ(GameState::debug_menu, debug);
  // With both switches on the fast one wins, as the last row expects 8 and not 0.25.
  for (const Case& c : {Case{false, false, 1.0f}, Case{true, false, 0.25f}, Case{false, true, 8.0f}, Case{true, true, 8.0f}}) {
    debug->slowTime = c.slow;
    debug->fastTime = c.fast;
    player->SetPausedFlags();
    // The pause must land first. Starting from a time scale of 0 in every row, the value read
    // afterwards can only come from Resume.
    Step();
    ASSERT_FLOAT_EQ(engine::Time::time_scale(), 0.0f);
    player->Resume();
    EXPECT_FLOAT_EQ(engine::Time::time_scale(), c.scale);
    EXPECT_FALSE(player->paused);
  }
}

TEST_F(LevelUpQueueTest, TheRunBeginsAfterTheIntroWithItsPauseAndItsStartShop) {
  auto intro = MakeObject("intro");
  hud->intro_object = intro;
  hud->DisableHudGroup();
  for (int g = 0; g < 2; ++g) {
    auto slot = MakeObject("slot", player->transform());
    // Only x is expected to survive from this position. The depth is worked out from the field of
    // view instead: at 70 it is 1.04 - 0.826 * 20 / 50 = 0.7096, not 5.
    slot->transform()->set_local_position({0.3f, 5, 5});
    player->model_mounts.push_back(slot);
  }
  player->cinematic = true;
  player->paused = true;
  // Simulates a pause requested while the intro ran: beginning the run clears this mark but keeps
  // the player paused.
  player->focus_lost_pause = true;
  GameState::options.field_of_view = 70;
  ActivateModifier(74);

  player->BeginRunAfterIntro();
  EXPECT_FALSE(intro->active_self());
  EXPECT_FALSE(player->cinematic);
  EXPECT_TRUE(player->intro_level_up_flag);
  EXPECT_TRUE(HudEnabled());
  EXPECT_FALSE(player->focus_lost_pause);
  EXPECT_TRUE(player->paused);  // the pause asked for during the intro
  EXPECT_TRUE(hud->pausePanel ? hud->pausePanel->active_self() : true);
  // The equip-in glides to the arranged hand slots.
  ASSERT_EQ(player->model_end_positions.size(), 2u);
  EXPECT_FLOAT_EQ(player->model_end_positions[0].x, 0.3f);
  EXPECT_NEAR(player->model_end_positions[0].z, 1.04f - 0.826f * (70.0f - 50.0f) / 50.0f, 1e-5f);
  // Modifier 74: the run starts at level 1 in the shop.
  EXPECT_EQ(player->level, 1);
  EXPECT_TRUE(shop->shopPanel->active_self());
}

TEST_F(LevelUpQueueTest, TheRunsStartOffersTheStartingWeaponsBonusScreensBeyondTheOneCounted) {
  // A flat 3 on key 1 leaves 2 bonus screens, because one is already counted. Both counters get
  // the 2, since a bonus screen is also a queue entry and spends one of each.
  RunModifiers::AddModifier(ModifierRecord(1, 3.0f, 0.0f));
  player->BeginRunAfterIntro();
  EXPECT_EQ(player->weapon_bonus_source, static_cast<int>(CharacterStats::GetStartingWeaponId(GameState::selected_character_id)));
  EXPECT_EQ(player->weapon_bonus_levels, 2);
  EXPECT_EQ(player->queued_level_ups, 2);
  EXPECT_EQ(player->level, 0) << "bonus screens raise no level";
}

TEST_F(LevelUpQueueTest, TheIntroEndIsRememberedOnceAndAsksForTheCameraSwitch) {
  ASSERT_FALSE(GameState::options.option_flag_31);
  player->camera->game_object()->SetActive(false);
  player->OnIntroEnd();
  EXPECT_TRUE(GameState::options.option_flag_31);
  EXPECT_TRUE(player->intro_switch_pending);
  // Cleared by hand so the second call can show that it asks for no switch once the intro is
  // remembered and the camera is active.
  player->intro_switch_pending = false;
  player->camera->game_object()->SetActive(true);
  player->OnIntroEnd();
  EXPECT_FALSE(player->intro_switch_pending);
}

}  // namespace
}  // namespace game::testing
