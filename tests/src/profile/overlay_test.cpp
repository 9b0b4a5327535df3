// The platform overlay pauses a run, or during the intro asks the player to pause when it ends.
#include <gtest/gtest.h>

#include "engine/testing/recording_behaviour.h"
#include "platform/steam/steam.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/profile/steam_integration.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

namespace steam = platform::steam;

// One row of the table: the first four flags are the player's state before the notice, opened is
// the notice itself, and the last three are the state expected after it.
struct OverlayCase {
  const char* name;
  bool intro;       // the player's deferred-pause mode
  bool paused;      // already paused
  bool run_ending;
  bool request;     // the pause request before the notice
  bool opened;      // the notice: overlay opened or closed
  bool want_paused;
  bool want_request;
  bool want_menu;
};

class OverlayTest : public GameStateTest, public ::testing::WithParamInterface<OverlayCase> {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    steam::testing::Reset();
    auto holder = engine::GameObject::Create("Persistent");
    service = holder->AddComponent<SteamIntegration>();
    GameState::platform_services = service;
    player = MakeWith<PlayerController>("player");
    hud = MakeWith<GameHud>("hud");
    hud->pausePanel = MakeObject("pause");
    // The menu starts hidden and the HUD group visible, so a change in either comes from the
    // notice.
    hud->pausePanel->SetActive(false);
    hud->hudGroupRoot = MakeObject("group");
    for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::testing::RecordingBehaviour>("widget");
    player->hud = hud;
    GameState::player = player;
  }
  void TearDown() override {
    // The globals are emptied so that they do not go on pointing at this test's objects.
    GameState::platform_services = {};
    GameState::player = {};
    steam::testing::Reset();
    GameStateTest::TearDown();
  }
  engine::Ref<SteamIntegration> service;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
};

TEST_P(OverlayTest, OverlayNotice) {
  const OverlayCase& c = GetParam();
  player->cinematic = c.intro;
  // Both pause fields are set by hand and no menu is opened, which is why the row that starts
  // paused expects the menu to stay hidden.
  player->paused = player->pause_pending = c.paused;
  player->run_ending = c.run_ending;
  player->focus_lost_pause = c.request;
  // Called directly and checked without a Step, because a frame would run the player's start-up,
  // which enters the intro and would disturb the row's state.
  service->OnOverlayActivated(c.opened);
  EXPECT_EQ(player->paused, c.want_paused);
  EXPECT_EQ(player->pause_pending, c.want_paused) << "the two pause bytes move together";
  EXPECT_EQ(player->focus_lost_pause, c.want_request);
  EXPECT_EQ(hud->pausePanel->active_self(), c.want_menu);
  EXPECT_EQ(hud->hudGroupRoot->active_self(), !c.want_menu) << "the menu hides the HUD group";
  EXPECT_EQ(hud->hudWidgets[2]->game_object()->active_self(), !c.want_menu);
}

// In play, opening pauses and closing does nothing, so the pause outlasts the overlay. In the
// intro only the request changes: opening sets it, closing clears it, and a pause already in force
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverlayTest,
    ::testing::Values(
        OverlayCase{"opened_in_play_pauses_with_the_menu", false, false, false, false, true, true, false, true},
        OverlayCase{"closed_in_play_leaves_the_game_as_it_is", false, false, false, false, false, false, false, false},
        OverlayCase{"opened_while_paused_changes_nothing", false, true, false, false, true, true, false, false},
        OverlayCase{"opened_in_the_intro_asks_for_a_pause", true, false, false, false, true, false, true, false},
        OverlayCase{"closed_in_the_intro_withdraws_the_request", true, true, false, true, false, true, false, false},
        OverlayCase{"ignored_once_the_run_ends", false, false, true, false, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlayTest, ThePlatformNoticeArrivesThroughThePumpAndANoHudRunStaysUnpaused) {
  Step();  // the player's start-up puts it into the intro; the run is in play after it
  player->cinematic = false;
  player->paused = player->pause_pending = false;
  // This notice travels through the platform's callbacks, so it needs frames to arrive, unlike the
  // direct call.
  steam::testing::InjectOverlayActivated(true);
  ASSERT_TRUE(StepUntil(10, [&] { return player->paused; }));
  EXPECT_TRUE(hud->pausePanel->active_self());

  // The pause is lifted by hand, since an overlay opened while the player is already paused
  // changes nothing.
  player->paused = player->pause_pending = false;
  // Without a HUD there is no menu to show, so the service must leave the run unpaused and log one
  // error.
  player->hud = {};
  service->OnOverlayActivated(true);
  EXPECT_FALSE(player->paused) << "a pause without a menu could never be left";
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 1u);
}

}  // namespace
}  // namespace game::testing
