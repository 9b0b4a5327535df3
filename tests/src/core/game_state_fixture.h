#pragma once
// A fresh runtime plus GameState put back to its start-of-process values for the fields tests
// touch, so no test sees another's profile.
#include "engine/testing/runtime_test.h"
#include "src/core/game_state.h"

namespace game::testing {

class GameStateTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    GameState::stats = Stats{};
    GameState::options = StoredOptions{};
    GameState::settings = SettingsRecord{};
    GameState::run_stats = RunStats{};
    GameState::balance = GameState::total_earned = GameState::total_spent = 0;
    GameState::constellations_active = BoolArray(kConstellationCount);
    GameState::character_states.clear();
    GameState::selected_character = 0;
    GameState::enemy_manager = {};
    GameState::player = {};
    GameState::main_menu = {};
    GameState::platform_services = {};
    GameState::glyph_registry = {};
  }
};

}  // namespace game::testing
