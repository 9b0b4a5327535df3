#pragma once
// A run's screen in a test: the real text table, a player in GameState.player, a HUD that belongs
// to it, and small UI builders.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/input/input_device.h"
#include "engine/input/player_input.h"
#include "engine/testing/input_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/scene/player_input_state.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

class HudTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    Localization::LoadLanguage(GameLanguage::en_US);
    registry = MakeWith<LocalizedTextRegistry>("texts");
    canvas = UiObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    event_system = MakeWith<engine::EventSystem>("events");
    player = MakeWith<PlayerController>("player");
    StartPlayer(*player);
    for (auto& row : player->weapons) row.clear();  // the tests arrange the weapon rows
    GameState::player = player;
    hud = MakeWith<GameHud>("hud");
    hud->player = player;
    player->hud = hud;
  }
  void TearDown() override {
    GameState::player = {};
    GameStateTest::TearDown();
  }

  engine::Ref<engine::GameObject> UiObject(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
    auto go = MakeObject(name, parent ? parent : (canvas ? canvas->transform() : engine::Ref<engine::Transform>{}));
    go->AddComponent<engine::RectTransform>();
    return go;
  }
  engine::Ref<engine::TMP_Text> Text(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
    return UiObject(name, parent)->AddComponent<engine::TextMeshProUGUI>().As<engine::TMP_Text>();
  }
  engine::Ref<engine::Image> ImageOf(const std::string& name, engine::Ref<engine::Transform> parent = {}) {
    return UiObject(name, parent)->AddComponent<engine::Image>();
  }
  engine::Ref<engine::RectTransform> Rect(const engine::Ref<engine::GameObject>& go) {
    return go->transform().As<engine::RectTransform>();
  }
  // Gives the player an input state whose input plays the gamepad scheme.
  void UseGamepadScheme() {
    player->input = MakeWith<PlayerInputState>("input");
    auto input = player->input->game_object()->AddComponent<engine::PlayerInput>();
    input->set_actions(engine::Resources::Load<engine::InputActionAsset>("input/player_actions_b"));
    engine::Ref<engine::InputDevice> pad = engine::testing::InputDriver::AddDevice("Gamepad", "pad");
    Step();  // the device connects at the next input update
    std::vector<engine::Ref<engine::InputDevice>> devices{pad};
    ASSERT_TRUE(input->SwitchCurrentControlScheme(devices));
    player->input->player_input = input;
    ASSERT_TRUE(player->input->IsGamepadScheme());
  }
  // The text a key shows in the current language.
  static std::string Tr(const std::string& key) { return Localization::Translate({}, key); }

  engine::Ref<LocalizedTextRegistry> registry;
  engine::Ref<engine::GameObject> canvas;
  engine::Ref<engine::EventSystem> event_system;
  engine::Ref<PlayerController> player;
  engine::Ref<GameHud> hud;
};

}  // namespace game::testing
