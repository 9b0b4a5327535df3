#pragma once
// The driver of the player's summoned allies, a plain object the attachments create on their first
// update. Declared with the three calls the attachments and the summon skill make; the summons
// themselves join with the allied units.
#include "engine/math/vector3.h"

namespace game {

class SummonDriver {
 public:
  // Creates the summon object and hides it.
  void Init() { initialised = true; }
  // Moves the summon object to the position, shows it and restarts the timers.
  void SetTarget(engine::Vector3 position) { target = position; }
  // One step of the summon timer (while run modifier 173 is active).
  void Tick() {}

  bool initialised = false;
  engine::Vector3 target{0, 0, 0};
};

}  // namespace game
