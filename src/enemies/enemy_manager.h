#pragma once
// The level's enemy manager. It publishes itself in GameState.enemy_manager when it wakes.
#include "engine/core/core.h"

namespace game {

class EnemyManager : public engine::Behaviour {
 public:
  // Set by the level: the level plays as game variant B whatever the profile says.
  bool is_variant_b = false;
  // Enemies alive now; the game manager's enemy cap and effect throttling read it.
  int live_enemy_count = 0;
};

}  // namespace game
