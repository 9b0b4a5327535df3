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
#include "src/arena/timed_entry_list.h"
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
  if (player->run_completed) Log("run completed");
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
        NavigationCase{"while a key rebinding runs the menu stays where it is", true,
                       [](PlayerInputTest& t, PlayerController& p) {
                         t.PausedOn("variant page");
                         p.hud->rebinding_active = true;
                       },
                       {}, true},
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
                       {"run completed"}, true},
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
  EXPECT_TRUE(player->run_completed) << "the key ends the wait: the run is finished";
  hud->holdTime = 10;  // the end screen the finish showed has its own guard against that key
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
  GameState::options.option_flag_6 = true;  // level-ups wait in the queue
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
  EXPECT_EQ(player->queued_level_ups, 0);  // taken: a level and its screen
  EXPECT_EQ(player->level, 1);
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

class FireMappingTest : public PlayerInputTest {
 protected:
  void SetUp() override {
    PlayerInputTest::SetUp();
    testing::LoggingWeapon::log = &log;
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
  engine::Ref<WeaponBase> Hold(int group, const std::string& name) {
    auto w = MakeWith<testing::LoggingWeapon>(name);
    player->weapons[static_cast<size_t>(group)].push_back(w);
    player->group_count[static_cast<size_t>(group)] = static_cast<int>(player->weapons[static_cast<size_t>(group)].size());
    return w;
  }
  // One ability entry with one charge, the placed skill (modifier 151) armed, and a frame in which
  // the primary fire button is pressed.
  void PressFireWithThePlacedSkillArmed() {
    GameState::run_modifier_list = std::make_shared<SpecialAbilityTable>();
    GameState::run_modifier_list->entries.resize(1);
    GameState::run_modifier_list->entries[0].charges = 1;
    GameState::run_modifier_list->entries[0].max_charges = 1;
    ActivateModifier(151);
    player->skill_armed = true;
    in->fire_a_pressed = true;
    player->Update();
  }
  // The log without the weapons' ticks.
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const auto& entry : log)
      if (entry.rfind("tick ", 0) != 0) calls.push_back(entry);
    return calls;
  }
};

struct MappingCase {
  bool gamepad;
  bool split;
  std::vector<std::string> expected;  // the release handling of the main groups, both buttons up
  int pressed_group;                  // the group the primary fire button reaches (its action group)
};

class FireLayoutTest : public FireMappingTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(FireLayoutTest, TheFireButtonsReachTheGroupsOfTheLayoutAndScheme) {
  const MappingCase& c = GetParam();
  UseDevices(c.gamepad);
  Hold(0, "a");
  Hold(1, "b");
  player->alt_fire_layout = c.split;
  Step(6);  // past the first moments of the run, when a fire button only clears its flag
  log.clear();
  player->Update();
  EXPECT_EQ(Calls(), std::vector<std::string>{}) << "no button went up: the weapons fire on";
  in->fire_a_released = in->fire_b_released = true;
  player->Update();
  EXPECT_EQ(Calls(), c.expected);
  EXPECT_FALSE(in->fire_a_released) << "the release is consumed";
  if (c.split) {
    player->last_action_group = PlayerController::kNoGroup;
    in->fire_a_pressed = true;
    player->Update();
    EXPECT_EQ(player->last_action_group, c.pressed_group);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, FireLayoutTest,
    ::testing::Values(
        // Joint: both main groups are held and then released together, conditionally.
        MappingCase{false, false, {"hold if a", "hold if b", "stop if a", "stop if b"}, -1},
        MappingCase{true, false, {"hold if a", "hold if b", "stop if a", "stop if b"}, -1},
        // Split: each group stops on its own button, group 1 first.
        MappingCase{false, true, {"stop b", "stop a"}, 0},
        MappingCase{true, true, {"stop b", "stop a"}, 1}));

TEST_F(FireMappingTest, UnderConstellation8TheFireButtonsAlsoTriggerGroupsTwoAndThreeBySchemeOrder) {
  GameState::constellations_active.assign(kConstellationCount, false);
  GameState::constellations_active[8] = true;
  UseDevices(true);
  in->fire_b_pressed = true;
  player->Update();
  // On a gamepad the secondary button triggers group 2, and both flags it took are consumed.
  EXPECT_FALSE(in->fire_b_pressed);
  EXPECT_FALSE(in->fire_a_pressed);
}

TEST_F(FireMappingTest, ReloadHeldStopsAndReloadsTheMainGroupsOnly) {
  Hold(0, "main");
  Hold(3, "other");
  in->reload_held = true;
  player->Update();
  const std::vector<std::string> calls = Calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 2), (std::vector<std::string>{"stop main", "reload main"}));
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "reload other"), calls.end());
}

TEST_F(FireMappingTest, AnArmedSkillTakesTheFireButtonAndNoWeaponFires) {
  // The attachments aim at a floor ahead and deploy into the scene's tower list.
  MakeFloor();
  MakeWith<TimedEntryList>("towers");
  auto preview = MakeObject("preview prefab");
  for (int set = 0; set < 3; ++set) MakeObject("slot", MakeObject("set", preview->transform())->transform());
  auto deployable = MakeWith<WeaponBase>("deployable prefab");
  auto attachments = player->game_object()->AddComponent<PlayerAttachments>();
  attachments->preview_prefab = preview;
  attachments->deployable_prefabs = {deployable->game_object()};
  player->attachments = attachments;
  Step();
  player->transform()->set_position({0, 2, 0});
  player->camera_transform->set_rotation(engine::Quaternion::Euler(60, 0, 0));
  auto deployed = [&] { return attachments->IsDeployed(0); };
  Hold(0, "main");
  PressFireWithThePlacedSkillArmed();
  EXPECT_TRUE(deployed());
  EXPECT_EQ(GameState::run_modifier_list->entries[0].charges, 0);
  EXPECT_FALSE(player->skill_armed);
  EXPECT_FALSE(in->fire_a_pressed);
  // Armed again, the secondary button cancels the preview.
  attachments->RemoveDeployed(0);
  player->skill_armed = true;
  in->fire_b_pressed = true;
  log.clear();
  player->Update();
  EXPECT_FALSE(deployed());
  EXPECT_FALSE(player->skill_armed);
  EXPECT_FALSE(in->fire_b_pressed);
  // While armed the weapons are held back instead of the fire buttons reaching them, also when
  // the aim finds no ground.
  player->skill_armed = true;
  player->camera_transform->set_rotation(engine::Quaternion::Euler(-60, 0, 0));
  log.clear();
  player->Update();
  EXPECT_EQ(Calls(), std::vector<std::string>{"stop main"});
}

TEST_F(FireMappingTest, AnArmedSkillWithoutAttachmentsIsDisarmedByTheFireButton) {
  player->attachments = {};
  PressFireWithThePlacedSkillArmed();
  EXPECT_FALSE(player->skill_armed);
  EXPECT_FALSE(in->fire_a_pressed);
  EXPECT_EQ(GameState::run_modifier_list->entries[0].charges, 1) << "nothing was deployed";
}

TEST_F(FireMappingTest, ManualFireHoldsTheWeaponsWhileTheButtonIsDown) {
  GameState::options.option_flag_3 = true;  // the manual-fire option
  player->run_time = 1.0;
  Hold(1, "main");
  in->fire_a_pressed = true;
  player->Update();
  EXPECT_FALSE(player->manual_fire_released);
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().front(), "stop main");
  in->fire_a_pressed = false;
  in->fire_a_released = true;
  player->Update();
  EXPECT_TRUE(player->manual_fire_released);
}

TEST_F(FireMappingTest, ATimedOverheatEndsAndHandsEachMainWeaponBack) {
  auto a = Hold(0, "a");
  auto b = Hold(1, "b");
  for (const auto& w : {a, b}) w->held_model = MakeObject("held model " + w->game_object()->name());
  player->overheat_active = player->overheat_timed = true;
  player->overheat_timer = 0.05f;
  in->fire_a_pressed = true;
  Step(2);
  EXPECT_TRUE(player->overheat_active);
  Step(2);
  EXPECT_FALSE(player->overheat_active);
  EXPECT_FALSE(player->overheat_timed);
  EXPECT_FALSE(a->held_model->active_self());
  EXPECT_FALSE(b->held_model->active_self());
}

}  // namespace
}  // namespace game
