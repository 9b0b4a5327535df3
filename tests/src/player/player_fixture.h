#pragma once
// Players for the frame's tests: a bare one (components wired by hand, no devices) and the default
// content's prefab standing on an arena floor. Every test starts with no hooks installed, a fresh
// run registry and a seeded generator.
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/testing/input_driver.h"
#include "engine/testing/json_fixture.h"
#include "src/core/character_tables.h"
#include "src/core/device_glyph_registry.h"
#include "src/core/game_state.h"
#include "src/player/camera_shake.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player_input_state.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

// A weapon that notes the frame's calls into it, with its object's name, in a shared log.
class LoggingWeapon : public WeaponBase {
 public:
  static inline std::vector<std::string>* log = nullptr;
  void Tick(float) override { Note("tick"); }
  void SetFiring(bool keep_held, bool conditional) override {
    Note(std::string(keep_held ? "hold" : "stop") + (conditional ? " if" : ""));
  }
  void StartReload() override { Note("reload"); }

 private:
  void Note(const std::string& what) {
    if (log != nullptr) log->push_back(what + " " + game_object()->name());
  }
};

class PlayerTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    RunModifiers::CreateForRun();
    engine::Random::InitState(7);
  }
  void TearDown() override {
    LoggingWeapon::log = nullptr;
    RunModifiers::DestroyCurrent();
    GameStateTest::TearDown();
  }

  // A player past its intro: body, camera child, an input state without a PlayerInput, no controller.
  engine::Ref<PlayerController> MakeBarePlayer() {
    auto player = MakeWith<PlayerController>("player");
    player->input = player->game_object()->AddComponent<PlayerInputState>();
    auto cam = MakeWith<engine::Camera>("camera", player->transform());
    cam->transform()->set_local_position({0, 1.6f, 0});
    player->camera = cam;
    player->camera_transform = cam->transform();
    EndIntro(*player);
    // The tests arrange the weapon rows and the character themselves.
    for (auto& row : player->weapons) row.clear();
    CharacterStats::active = {};
    player->body = player->transform();
    player->equip_in_progress = 1.0f;
    player->base_fov = player->target_fov = cam->field_of_view();
    GameState::player = player;
    return player;
  }

  // A static floor box on the floor layer, its top at y = 0.
  engine::Ref<engine::GameObject> MakeFloor(float half_size = 50.0f) {
    auto floor = MakeObject("floor");
    floor->set_layer(engine::LayerMask::NameToLayer("Floor"));
    auto box = floor->AddComponent<engine::BoxCollider>();
    box->set_size({2 * half_size, 1.0f, 2 * half_size});
    floor->transform()->set_position({0, -0.5f, 0});
    return floor;
  }

  // The content's character passives, as a scene's game manager publishes them, for a fresh profile.
  static void PublishContentCharacters() {
    GameState::starting_passive_table = engine::Resources::Load<StartingPassiveTable>("tables/starting_passives");
    EXPECT_TRUE(GameState::starting_passive_table);
    if (GameState::stats.character_values.empty()) GameState::stats.character_values.assign(27, 0);
  }

  // The content's player prefab at a position, past its intro, published as the player.
  engine::Ref<PlayerController> SpawnContentPlayer(engine::Vector3 at) {
    PublishContentCharacters();
    // Every scene keeps the registry its device prompts (the player's HUD carries some) join.
    if (!GameState::glyph_registry) MakeWith<DeviceGlyphRegistry>("glyphs");
    auto prefab = engine::Resources::Load<engine::GameObject>("prefabs/player/player");
    EXPECT_TRUE(prefab);
    auto go = engine::Object::Instantiate(prefab, at, engine::Quaternion::identity());
    auto player = go->GetComponent<PlayerController>();
    EndIntro(*player);
    player->body = player->transform();
    player->equip_in_progress = 1.0f;
    player->base_fov = player->target_fov = player->camera->field_of_view();
    player->camera_base_position = player->camera_transform->local_position();
    GameState::player = player;
    return player;
  }

  // An input state with a PlayerInput on the default variant-A actions, for tests that need devices.
  engine::Ref<PlayerInputState> MakeDeviceInput(const std::string& name = "input") {
    auto go = engine::testing::LoadObject(R"({"name": "input", "components": [
        {"type": "PlayerInput", "fields": {"actions": {"asset": "input/player_actions_a"},
                                           "notification_behavior": "InvokeCSharpEvents"}},
        {"type": "PlayerInputState", "fields": {"player_input": {"object": "input"},
                                                "actions_variant_a": {"asset": "input/player_actions_a"},
                                                "actions_variant_b": {"asset": "input/player_actions_b"}}}]})");
    go->set_name(name);
    return go->GetComponent<PlayerInputState>();
  }

  // Connects a gamepad and touches it, so that the gamepad scheme is the current one.
  void SwitchToGamepad(const char* display_name = "Generic Pad") {
    engine::testing::InputDriver::AddDevice("Gamepad", display_name);
    Step();
    engine::testing::InputDriver::Press("<Gamepad>/select");
    Step();
    engine::testing::InputDriver::Release("<Gamepad>/select");
    Step();
  }

  // A registry record that makes run modifier `key` active.
  static void ActivateModifier(int key) { RunModifiers::AddModifier(ModifierRecord(key, 1.0f, 0.0f)); }
};

}  // namespace game::testing
