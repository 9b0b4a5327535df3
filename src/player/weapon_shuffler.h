#pragma once
// The weapon shuffler that a run effect creates: every interval seconds it redistributes the
// player's weapons over the weapon groups. Only its set-up is held here so far.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class WeaponShuffler : public engine::Behaviour {
 public:
  float interval = 5.0f;  // seconds
  static const engine::FieldTable<WeaponShuffler> fields;
};

}  // namespace game
