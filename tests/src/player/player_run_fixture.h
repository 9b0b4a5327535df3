#pragma once
// A player for the run's life cycle in a small scene: its HUD with a gauge bar, a run shop, and the
// registry its start-up builds; the random generator is seeded.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/math/random.h"
#include "engine/testing/recording_behaviour.h"
#include "engine/ui/graphic.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/weapon_tables.h"
#include "src/hud/anim_object_player.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/hud/hud_gauge.h"
#include "src/hud/hud_gauge_bar.h"
#include "src/player/player_controller.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// Publishes the content's weapon classes, each weapon with a dormant prefab of its own id.
inline void PublishContentWeaponClasses() {
  auto classes = engine::detail::NewObject<WeaponClassTable>();
  const auto content = engine::Resources::Load<WeaponClassTable>("tables/weapon_classes");
  for (int id = 0; id < kWeaponCount; ++id) {
    classes->map.Add(WeaponId{id}, content->Get(WeaponId{id}));
    auto prefab = engine::GameObject::Create("weapon prefab " + std::to_string(id))->AddComponent<WeaponBase>();
    prefab->type_id = id;
    prefab->game_object()->SetActive(false);
    classes->second_map.Add(WeaponId{id}, prefab->game_object());
  }
  GameState::weapon_class_table = classes;
}

class PlayerRunTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    engine::Random::InitState(77);
    MakeScene();
  }
  // The HUD with its gauge bar (gauges from the content's prefab) and panels, and the run shop.
  void MakeScene() {
    hud = MakeWith<GameHud>("hud");
    auto gauges = MakeWith<HudGaugeBar>("gauges");
    gauges->gaugePrefab = engine::Resources::Load<HudGauge>("prefabs/hud/gauge");
    gauges->mainParent = MakeObject("gauge row")->transform();
    gauges->mirrorParent = MakeObject("gauge mirror")->transform();
    hud->gaugeBar = gauges;
    hud->abilityReadyMarker = MakeObject("ready");
    hud->abilityPanel = MakeObject("abilityPanel");
    hud->shieldPanel = MakeObject("shieldPanel");
    hud->shieldBar = MakeWith<FillBarMarker>("shield_bar");
    hud->healthBar = MakeWith<FillBarMarker>("health_bar");
    hud->healthBar->fillImage = MakeWith<engine::Image>("health_fill");
    hud->healthBar->ready = true;
    hud->shopPrompt = MakeWith<AnimObjectPlayer>("shop_prompt");
    hud->shopPrompt->game_object()->SetActive(false);
    hud->pickupPanel = MakeObject("pickupPanel");
    hud->pickupPanel->SetActive(false);
    hud->hudGroupRoot = MakeObject("group");
    for (auto& widget : hud->hudWidgets) widget = MakeWith<engine::testing::RecordingBehaviour>("widget");
    MakeWeaponPrefabs();
    shop = MakeWith<RunShop>("shop");
    shop->shopPanel = MakeObject("shop_panel");
    shop->shopPanel->SetActive(false);
  }
  void MakeWeaponPrefabs() { PublishContentWeaponClasses(); }
  void TearDown() override {
    RunModifiers::DestroyCurrent();
    RunModifiers::host = nullptr;
    GameStateTest::TearDown();
  }
  // A player woken with the HUD, shop and input state; started by the first frame.
  engine::Ref<PlayerController> MakePlayer() {
    player = MakeWith<PlayerController>("player");
    player->hud = hud;
    hud->player = player;
    player->shop = shop;
    player->input = MakeWith<PlayerInputState>("input");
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
  // The in-run gauge of a key, or null.
  const HudGauge* Gauge(int key) const {
    const auto it = hud->gaugeBar->mainGauges.find(GaugeKey(key));
    return it != hud->gaugeBar->mainGauges.end() ? it->second.get() : nullptr;
  }
  bool GaugeShown(int key) const {
    const HudGauge* g = Gauge(key);
    return g != nullptr && g->game_object()->active_self();
  }

 protected:
  engine::Ref<GameHud> hud;
  engine::Ref<RunShop> shop;
  engine::Ref<PlayerController> player;
};

}  // namespace game::testing
