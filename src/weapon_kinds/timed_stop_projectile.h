#pragma once
// The projectile of weapon id 70: its travel clock restarts at each launch and runs for half its
// weapon's reach, over which a slowing flight eases to a stop where it hangs until its life ends;
// it sounds its end.
#include <string>

#include "engine/core/field_table.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

class TimedStopProjectile : public WeaponProjectile {
 public:
  std::string end_sound = "TimedStopEnd";

  // The framework's launch, then a fresh travel clock of half the owner's reach and no halt.
  void Launch() override;
  // The end sound, then the framework's end.
  void StopVisual() override;

  static const engine::FieldTable<TimedStopProjectile> fields;
};

}  // namespace game
