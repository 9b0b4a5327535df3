#pragma once
// The boss encounter of a boss stage as the level objects below the enemy kinds see it: the damage
// its zones deal in its current state, and the opening of its fight. The encounter (an enemy kind)
// derives from this view, so a zone or a gate of the arena holds it by this type.
#include "engine/core/behaviour.h"

namespace game {

class BossEncounterView : public engine::Behaviour {
 public:
  float zone_damage = 0.0f;  // damage per second of the encounter's damage zones, set by its state

  // Opens the HUD boss bar, puts the boss's bodies in the live list and starts the fight.
  virtual void ShowBossBar() = 0;
};

}  // namespace game
