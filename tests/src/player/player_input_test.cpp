// The player's input rules in their order: the intro skip, the back key at the end of a run, pause
// navigation, the pickup accept and queued level-ups, placed skills, manual fire, reload and the
// fire buttons of the weapon groups on keyboard and gamepad.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/graphic.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/run_summary_panel.h"
#include "src/player/player_attachments.h"
#include "src/run_ui/run_shop.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/player/player_fixture.h"

namespace game {
namespace {

using engine::testing::InputDriver;

std::vector<std::string>* g_log = nullptr;
void Log(const std::string& entry) {
  if (g_log != nullptr) g_log->push_back(entry);
}

class PlayerInputTest : public testing::PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    g_log = &log;
    auto& h = PlayerController::hooks;
    h.take_queued_level_up = [](PlayerController&) { Log("level up"); };
    h.finish_run = [](PlayerController&) { Log("finish run"); };
    h.complete_stage = [](PlayerController&) { Log("complete stage"); };
    player = MakeBarePlayer();
    hud = MakeWith<GameHud>("hud");
    hud->player = player;
    player->hud = hud;
    BuildPages();
    in = player->input.get();
  }
  // The HUD's panels and pages that the input rules read and change, all hidden at first.
  void BuildPages() {
    for (auto& [name, page] : Pages()) {
      *page = MakeObject(name);
      (*page)->SetActive(false);
    }
    hud->endScreenA = MakeWith<RunSummaryPanel>("end screen");
    hud->endScreenA->game_object()->SetActive(false);
  }
  std::vector<std::pair<std::string, engine::Ref<engine::GameObject>*>> Pages() {
    return {{"pause menu", &hud->pausePanel},    {"main page", &hud->pauseMainPage},
            {"sub page", &hud->pauseSubPage},    {"variant page", &hud->pausePageA},
            {"dialog", &hud->pauseSecondPage},   {"pickup", &hud->pickupPanel},
            {"skip hint", &hud->startPanel},   {"shop", &shop_panel}};
  }
  std::vector<bool> Snapshot() {
    std::vector<bool> shown;
    for (auto& [name, page] : Pages()) shown.push_back((*page)->active_self());
    return shown;
  }
  // Logs every page whose visibility changed since the snapshot, in the pages' order.
  void LogChanges(const std::vector<bool>& before) {
    const std::vector<bool> after = Snapshot();
    const auto pages = Pages();
    for (size_t i = 0; i < pages.size(); ++i)
      if (before[i] != after[i]) Log(pages[i].first + (after[i] ? " shown" : " hidden"));
  }

 public:
  // Shows a page by its name.
  void Show(const std::string& name) {
    for (auto& [page_name, page] : Pages())
      if (page_name == name) (*page)->SetActive(true);
  }
  // The pause menu as it stands open on a page.
  void PausedOn(const std::string& page) {
    player->SetPausedFlags();
    Show("pause menu");
    Show(page);
  }
  void ShowEndScreen() { hud->endScreenA->game_object()->SetActive(true); }
  void LockSubPages() { hud->backBlocker = hud; }

 protected:
  void TearDown() override {
    g_log = nullptr;
    PlayerTest::TearDown();
  }
  void OpenShop() {
    auto shop = MakeWith<RunShop>("shop");
    shop->shopPanel = shop_panel;
    shop_panel->SetActive(true);
    player->shop = shop;
  }
  // One key press: down this frame, up the next.
  void Tap(const char* path) {
    InputDriver::Press(path);
    Step();
    InputDriver::Release(path);
    Step();
  }
  std::vector<std::string> log;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
  engine::Ref<engine::GameObject> shop_panel;  // the run shop's panel, while a test opens the shop
  PlayerInputState* in = nullptr;
};

// ---- Pause navigation ----

struct NavigationCase {
  const char* name;
  bool escape;  // Escape; otherwise the gamepad's menu action
  void (*arrange)(PlayerInputTest&, PlayerController&);
  std::vector<std::string> expected;
  bool paused_after;
};

class PauseNavigationTest : public PlayerInputTest, public ::testing::WithParamInterface<NavigationCase> {
 public:
  void Shop() { OpenShop(); }
};

TEST_P(PauseNavigationTest, TheFirstMatchingRuleActsAndTheMenuFlagIsConsumed) {
  const NavigationCase& c = GetParam();
  c.arrange(*this, *player);
  if (c.escape) {
    InputDriver::Press("<Keyboard>/escape");
  } else {
    in->menu_pressed = true;
  }
  const std::vector<bool> before = Snapshot();
  Step();
  LogChanges(before);
  EXPECT_EQ(log, c.expected) << c.name;
  EXPECT_EQ(player->paused, c.paused_after) << c.name;
  EXPECT_FALSE(in->menu_pressed) << c.name;
}

void Paused(PlayerInputTest& t, PlayerController&) { t.PausedOn("main page"); }

INSTANTIATE_TEST_SUITE_P(
    Rules, PauseNavigationTest,
    ::testing::Values(
        NavigationCase{"escape closes the shop", true,
                       [](PlayerInputTest& t, PlayerController&) { static_cast<PauseNavigationTest&>(t).Shop(); },
                       {"shop hidden"}, false},
        NavigationCase{"the menu action leaves the shop open", false,
                       [](PlayerInputTest& t, PlayerController&) { static_cast<PauseNavigationTest&>(t).Shop(); },
                       {}, false},
        NavigationCase{"escape closes the pickup panel", true,
                       [](PlayerInputTest& t, PlayerController&) { t.Show("pickup"); }, {"pickup hidden"}, false},
        NavigationCase{"a dialog is closed first", true,
                       [](PlayerInputTest& t, PlayerController&) {
                         t.PausedOn("variant page");
                         t.Show("dialog");
                       },
                       {"dialog hidden"}, true},
        NavigationCase{"then a variant page goes back to the sub-page", false,
                       [](PlayerInputTest& t, PlayerController&) { t.PausedOn("variant page"); },
                       {"sub page shown", "variant page hidden"}, true},
        NavigationCase{"a locked variant page is left like the main page", true,
                       [](PlayerInputTest& t, PlayerController&) {
                         t.PausedOn("variant page");
                         t.LockSubPages();
                       },
                       {"pause menu hidden"}, false},
        NavigationCase{"the settings page goes back to the main page", true,
                       [](PlayerInputTest& t, PlayerController&) { t.PausedOn("sub page"); },
                       {"main page shown", "sub page hidden"}, true},
        NavigationCase{"then the menu itself resumes", false, Paused, {"pause menu hidden"}, false},
        NavigationCase{"escape in a running run pauses", true, [](PlayerInputTest&, PlayerController&) {},
                       {"pause menu shown", "main page shown"}, true},
        NavigationCase{"the menu action does not", false, [](PlayerInputTest&, PlayerController&) {}, {}, false},
        NavigationCase{"not during the end sequence", true,
                       [](PlayerInputTest&, PlayerController& p) {
                         p.run_ending = true;
                         p.end_reason = 1;
                       },
                       {"complete stage"}, false},
        NavigationCase{"not while the pause is blocked", true,
                       [](PlayerInputTest&, PlayerController& p) { p.pause_blocked = true; }, {}, false}));

TEST_F(PlayerInputTest, EscapeOpensThePauseMenuAndThePauseTakesEffectAFrameLater) {
  InputDriver::Press("<Keyboard>/escape");
  Step();
  EXPECT_TRUE(player->paused);
  EXPECT_TRUE(hud->pausePanel == nullptr || hud->pausePanel->active_self());
  // LateUpdate of the same frame applied the pending pause.
  EXPECT_FALSE(player->pause_pending);
  EXPECT_EQ(engine::Time::time_scale(), 0.0f);
  InputDriver::Release("<Keyboard>/escape");
  Step();
  Tap("<Keyboard>/escape");
  EXPECT_FALSE(player->paused);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
}

TEST_F(PlayerInputTest, TheBackKeyAtTheEndOfARunQuitsFromTheEndScreenOrEndsTheWait) {
  ShowEndScreen();
  hud->holdTime = 10;  // long past the guard against the key that ended the run
  GameState::run_stats.carried_score = 9;  // leaving the run resets the run's stats
  player->run_completed = true;
  player->run_ending = true;
  player->menu_actions_blocked = true;
  Tap("<Keyboard>/escape");
  EXPECT_EQ(GameState::run_stats.carried_score, 9) << "blocked menu actions keep the run";
  player->run_completed = false;
  player->end_reason = 0;
  Tap("<Keyboard>/escape");
  EXPECT_EQ(log, (std::vector<std::string>{"finish run"}));
  player->run_completed = true;
  player->menu_actions_blocked = false;
  InputDriver::Press("<Keyboard>/escape");
  Step();  // the end screen quits to the menu
  EXPECT_EQ(GameState::run_stats.carried_score, 0);
}

TEST_F(PlayerInputTest, APickupIsAcceptedAndAQueuedLevelUpWaitsForTheShopAndThePause) {
  Show("pickup");
  in->accept_pressed = true;
  Step();
  EXPECT_FALSE(in->accept_pressed);
  EXPECT_FALSE(hud->pickupPanel->active_self()) << "accepted";
  Log("accept pickup");
  player->queued_level_ups = 1;
  OpenShop();
  in->extra_life_pressed = true;
  Step();
  player->shop->shopPanel->SetActive(false);
  player->SetPausedFlags();
  Step();
  EXPECT_TRUE(in->extra_life_pressed);
  player->Resume();
  Step();
  EXPECT_FALSE(in->extra_life_pressed);
  EXPECT_EQ(log, (std::vector<std::string>{"accept pickup", "level up"}));
}

TEST_F(PlayerInputTest, AutoSkipHidesTheHintAndTheFadeAfterItsFrames) {
  auto fade = MakeObject("fade");
  auto image = fade->AddComponent<engine::Image>();
  image->set_color({0, 0, 0, 1});
  player->fade_object = fade;
  player->fade_image = image;
  player->autoskip_frames = 2;
  Show("skip hint");
  Step();
  EXPECT_TRUE(fade->active_self());
  Step();
  EXPECT_FALSE(fade->active_self());
  EXPECT_EQ(image->color().a, 0.0f);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(hud->startPanel->active_self()) << "the skip hint is hidden";
  EXPECT_FALSE(player->autoskip_now);
}

TEST_F(PlayerInputTest, ASkippedTimelineIntroHandsOverToTheCameraAnimator) {
  GameState::stats.game_variant = 1;
  GameState::options.option_flag_31 = true;  // the skip-intro option
  player->cinematic = true;
  player->intro_is_timeline = true;
  auto director = MakeWith<engine::PlayableDirector>("director");
  auto animator = MakeWith<engine::Animator>("arms");
  animator->set_enabled(false);
  player->intro_director = director;
  player->intro_animator = animator;
  player->camera->game_object()->SetActive(false);
  InputDriver::Press("<Mouse>/leftButton");
  Step();
  // Handed over in the same frame; the camera animator then jumps ahead once.
  EXPECT_TRUE(animator->enabled());
  EXPECT_TRUE(player->camera->game_object()->active_self());
  EXPECT_FALSE(director->game_object()->active_self());
  Step();
  EXPECT_FALSE(player->intro_skipped);
}

// ---- Fire buttons ----

std::string FlagName(const PlayerInputState& in, const bool& flag) {
  if (&flag == &in.fire_a_pressed) return "fire A";
  if (&flag == &in.fire_b_pressed) return "fire B";
  if (&flag == &in.fire_a_released) return "fire A up";
  if (&flag == &in.fire_b_released) return "fire B up";
  return "?";
}

class FireMappingTest : public PlayerInputTest {
 protected:
  void SetUp() override {
    PlayerInputTest::SetUp();
    auto& h = PlayerController::hooks;
    h.trigger_group_action = [](PlayerController& p, int group, bool& flag, float) {
      Log("group " + std::to_string(group) + " " + FlagName(*p.input, flag));
    };
    h.trigger_main_groups_action = [](PlayerController& p, bool& flag, float) { Log("main " + FlagName(*p.input, flag)); };
    h.trigger_main_groups_special = [](PlayerController& p, bool& flag, float, bool clear) {
      Log("special " + FlagName(*p.input, flag) + (clear ? " clear" : ""));
    };
    h.set_main_groups_firing = [](PlayerController& p, bool& flag, bool on, bool) {
      Log(std::string(on ? "hold " : "stop ") + FlagName(*p.input, flag));
    };
    h.stop_group_firing = [](PlayerController& p, int group, bool& flag) {
      Log("stop " + std::to_string(group) + " " + FlagName(*p.input, flag));
    };
    h.trigger_group_weapons = [](PlayerController&, int group) { Log("weapons " + std::to_string(group)); };
    h.weapon_set_firing = [](WeaponBase& w, bool, bool) { Log("set firing " + w.game_object()->name()); };
    h.weapon_start_reload = [](WeaponBase& w) { Log("reload " + w.game_object()->name()); };
    Step();  // a frame with time in it, for the updates called by hand below
    log.clear();
  }
  void UseDevices(bool gamepad) {
    auto device_input = MakeDeviceInput();
    player->input = device_input;
    in = device_input.get();
    Step();
    if (gamepad) SwitchToGamepad();
    ASSERT_EQ(in->IsGamepadScheme(), gamepad);
    log.clear();
  }
};

struct MappingCase {
  bool gamepad;
  bool split;
  std::vector<std::string> expected;
};

class FireLayoutTest : public FireMappingTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(FireLayoutTest, TheFireButtonsReachTheGroupsOfTheLayoutAndScheme) {
  const MappingCase& c = GetParam();
  UseDevices(c.gamepad);
  player->alt_fire_layout = c.split;
  PlayerController::hooks.weapon_set_firing = nullptr;
  player->Update();
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FireLayoutTest,
    ::testing::Values(
        MappingCase{false, false, {"special fire B clear", "main fire A", "hold fire B up", "stop fire A up"}},
        MappingCase{true, false, {"special fire B clear", "main fire A", "hold fire B up", "stop fire A up"}},
        MappingCase{false, true, {"group 1 fire B", "group 0 fire A", "stop 1 fire B up", "stop 0 fire A up"}},
        MappingCase{true, true, {"group 1 fire A", "group 0 fire B", "stop 1 fire A up", "stop 0 fire B up"}}));

TEST_F(FireMappingTest, UnderConstellation8TheFireButtonsAlsoTriggerGroupsTwoAndThreeBySchemeOrder) {
  GameState::constellations_active.assign(kConstellationCount, false);
  GameState::constellations_active[8] = true;
  UseDevices(true);
  in->fire_b_pressed = true;
  player->Update();
  // On a gamepad the secondary button triggers group 2, and both flags it took are consumed.
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "weapons 2");
  EXPECT_FALSE(in->fire_b_pressed);
  EXPECT_FALSE(in->fire_a_pressed);
}

TEST_F(FireMappingTest, ReloadHeldStopsAndReloadsTheMainGroupsOnly) {
  player->weapons[0].push_back(MakeWith<WeaponBase>("main"));
  player->weapons[3].push_back(MakeWith<WeaponBase>("other"));
  in->reload_held = true;
  player->Update();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 2),
            (std::vector<std::string>{"set firing main", "reload main"}));
}

TEST_F(FireMappingTest, AnArmedSkillTakesTheFireButtonAndNoWeaponFires) {
  static int deployed = 0;
  deployed = 0;
  auto& h = PlayerController::hooks;
  h.attachments_aim_preview = [](PlayerAttachments&, int, engine::Vector3& point, bool) {
    point = {1, 0, 2};
    return true;
  };
  h.attachments_deploy = [](PlayerAttachments&, int, engine::Vector3) { ++deployed; };
  player->attachments = player->game_object()->AddComponent<PlayerAttachments>();
  player->weapons[0].push_back(MakeWith<WeaponBase>("main"));
  GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
  GameState::run_modifier_list->entries.resize(1);
  GameState::run_modifier_list->entries[0].charges = 1;
  ActivateModifier(151);
  player->skill_armed = true;
  in->fire_a_pressed = true;
  player->Update();
  EXPECT_EQ(deployed, 1);
  EXPECT_FALSE(player->skill_armed);
  EXPECT_FALSE(in->fire_a_pressed);
  // Armed again, the secondary button cancels the preview.
  player->skill_armed = true;
  in->fire_b_pressed = true;
  log.clear();
  player->Update();
  EXPECT_EQ(deployed, 1);
  EXPECT_FALSE(player->skill_armed);
  EXPECT_FALSE(in->fire_b_pressed);
  // While armed the weapons are held back instead of the fire buttons reaching them.
  player->skill_armed = true;
  PlayerController::hooks.attachments_aim_preview = nullptr;
  log.clear();
  player->Update();
  EXPECT_EQ(log, std::vector<std::string>{"set firing main"});
}

TEST_F(FireMappingTest, ManualFireHoldsTheWeaponsWhileTheButtonIsDown) {
  GameState::options.option_flag_3 = true;  // the manual-fire option
  player->run_time = 1.0;
  player->weapons[1].push_back(MakeWith<WeaponBase>("main"));
  in->fire_a_pressed = true;
  player->Update();
  EXPECT_FALSE(player->manual_fire_released);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "set firing main");
  // The joint layout takes the special from the fire button then.
  EXPECT_NE(std::find(log.begin(), log.end(), "special fire A"), log.end());
  in->fire_a_pressed = false;
  in->fire_a_released = true;
  player->Update();
  EXPECT_TRUE(player->manual_fire_released);
}

TEST_F(FireMappingTest, ATimedOverheatEndsAndHandsEachMainWeaponBack) {
  static int hidden = 0;
  hidden = 0;
  PlayerController::hooks.weapon_hide_held_model = [](WeaponBase&) { ++hidden; };
  player->weapons[0].push_back(MakeWith<WeaponBase>("a"));
  player->weapons[1].push_back(MakeWith<WeaponBase>("b"));
  player->overheat_active = player->overheat_timed = true;
  player->overheat_timer = 0.05f;
  in->fire_a_pressed = true;
  Step(2);
  EXPECT_TRUE(player->overheat_active);
  Step(2);
  EXPECT_FALSE(player->overheat_active);
  EXPECT_FALSE(player->overheat_timed);
  EXPECT_EQ(hidden, 2);
}

}  // namespace
}  // namespace game
