#pragma once
// A fresh runtime plus every process-wide value of the game put back to its start-of-process value
// (the central state, the class statics, the hooks, the text tables), so no test sees another's.
#include "engine/testing/runtime_test.h"
#include "src/core/game_state.h"
#include "src/core/process_state.h"

namespace game::testing {

class GameStateTest : public engine::testing::RuntimeTest {
 protected:
  // The content player's root stands this high above the floor under it (its feet).
  static constexpr float kStandHeight = 1.75f;

  void SetUp() override {
    RuntimeTest::SetUp();
    ResetProcessState();
  }
  // Runs a new player's start-up (its first frame) and lifts the start-up's pause; the intro still
  // holds the player's own motion. Templates: the core tests link no player.
  template <class Player>
  void StartPlayer(Player& player) {
    Step();
    player.paused = player.pause_pending = false;
  }
  // As StartPlayer, and the intro is over: the player is in play.
  template <class Player>
  void EndIntro(Player& player) {
    StartPlayer(player);
    player.cinematic = false;
  }
};

}  // namespace game::testing
