/*
 * Measures a hit by difference: health and live enemies are summed before and after it, and the
 * drop is added to the static totals of the named object class.
 */
#include "src/arena/level_object_tally.h"

#include <algorithm>

#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

LevelObjectTally::Snapshot LevelObjectTally::Take(const Enemy* enemy) {
  Snapshot s;
  const auto add = [&s](const Enemy& e) {
    // A dead enemy adds nothing, so a hit that kills one with 30 health credits 30 damage and one
    // kill, however strong the hit was.
    if (!e.is_alive) return;
    s.health += static_cast<double>(std::max(0.0f, e.health));
    ++s.alive;
  };
  if (enemy != nullptr) {
    add(*enemy);
  } else if (const EnemyManager* m = GameState::enemy_manager.get()) {
    for (const auto& e : m->live_enemies)
      if (e) add(*e);
  }
  return s;
}

void LevelObjectTally::Credit(const char* object, const Snapshot& before, const Snapshot& after) {
  const double lost = before.health - after.health;
  const int killed = before.alive - after.alive;
  // Returning before the map lookup keeps objects that did nothing out of by_object, since
  // operator[] would create an entry.
  if (lost <= 0 && killed <= 0) return;
  LevelObjectScore& score = by_object[object];
  // Each difference is clamped on its own: if health rose by 20 while one enemy died, the kill
  // counts and the damage total stays put.
  score.damage += std::max(0.0, lost);
  score.kills += std::max(0, killed);
}

}  // namespace game
