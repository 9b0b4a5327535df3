#pragma once
// A default arena for the enemy kinds' scenarios: the player's weapons holstered, full health and
// the damage-by-kind tally emptied, with what he took from each kind.
#include <string>

#include "src/weapons/weapon_base.h"
#include "tests/src/arena/arena_fixture.h"

namespace game::testing {

class KindArenaTest : public ArenaTest {
 protected:
  // The stage's arena; `quiet` turns its timed spawns off, so that only the test's enemies come.
  void LoadKindArena(const std::string& stage, bool quiet) {
    ASSERT_TRUE(LoadArena(stage, 5));
    if (quiet) spawner->spawn_timer = -1e9f;
    for (auto& row : player->weapons)
      for (auto& w : row)
        if (w) w->set_enabled(false);
    player->health = player->GetMaxHealth();
    PlayerController::damage_taken_by_kind.clear();
  }
  static double TakenFrom(int kind) {
    const auto it = PlayerController::damage_taken_by_kind.find(kind);
    return it == PlayerController::damage_taken_by_kind.end() ? 0.0 : it->second;
  }
};

}  // namespace game::testing
