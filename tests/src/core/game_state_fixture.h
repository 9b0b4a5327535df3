#pragma once
// A fresh runtime plus GameState put back to its start-of-process values, so no test sees
// another's profile.
#include "engine/testing/runtime_test.h"
#include "src/core/game_state.h"

namespace game::testing {

class GameStateTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    GameState::Reset();
  }
};

}  // namespace game::testing
