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
    const auto& by_kind = PlayerController::damage_taken_by_kind;
    return static_cast<std::size_t>(kind) < by_kind.size() ? by_kind[static_cast<std::size_t>(kind)] : 0.0;
  }
  // The damage taken from every kind together.
  static double TakenFromKinds() {
    double sum = 0;
    for (const double d : PlayerController::damage_taken_by_kind) sum += d;
    return sum;
  }
};

}  // namespace game::testing
