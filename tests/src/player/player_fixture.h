#pragma once
// A player in a small scene: its HUD with a gauge bar, a run shop, and the registry its start-up
// builds; the random generator is seeded.
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "engine/testing/recording_behaviour.h"
#include "src/core/game_state.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/player/player_input_state.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

class PlayerRunTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::Random::InitState(77);
    RunModifiers::ResetRunCounters();
    RunModifiers::fact_count = 0;
    MakeScene();
  }
  // The HUD with its gauge bar and panels, and the run shop.
  void MakeScene() {
    hud = MakeWith<GameHud>("hud");
    hud->gauge_bar = MakeWith<HudGaugeBar>("gauges");
    hud->ability_ready_marker = MakeObject("ready");
    hud->ability_panel = MakeObject("ability_panel");
    hud->shield_widget = MakeObject("shield_widget");
    hud->shield_bar = MakeObject("shield_bar");
    hud->pickup_panel = MakeObject("pickup_panel");
    hud->pickup_panel->SetActive(false);
    hud->hud_group_root = MakeObject("group");
    for (auto& widget : hud->hud_widgets) widget = MakeWith<engine::testing::RecordingBehaviour>("widget");
    shop = MakeWith<RunShop>("shop");
    shop->shopPanel = MakeObject("shop_panel");
    shop->shopPanel->SetActive(false);
  }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::host = nullptr;
    RunModifiers::ResetRunCounters();
    GameStateTest::TearDown();
  }
  // A player woken with the HUD, shop and input state; started by the first frame.
  engine::Ref<PlayerController> MakePlayer() {
    player = MakeWith<PlayerController>("player");
    player->hud = hud;
    player->shop = shop;
    player->input_state = MakeWith<PlayerInputState>("input");
    return player;
  }
  // A started player in play: the intro is over.
  engine::Ref<PlayerController> StartedPlayer() {
    MakePlayer();
    Step();
    player->paused = player->pause_pending = false;
    player->cinematic = false;
    return player;
  }
 public:
  const HudGauge* Gauge(int key) const { return hud->gauge_bar->Find(key); }
  bool GaugeShown(int key) const { return hud->gauge_bar->IsShown(key); }

 protected:
  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<PlayerController> player;
};

}  // namespace game::testing
