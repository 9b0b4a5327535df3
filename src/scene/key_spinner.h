#pragma once
// A level part that turns in steps on a key (the tunnel's segments carry one). The enemy update
// keeps ground enemies off a segment while it, or the one they stand on, is turning.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class KeySpinner : public engine::Behaviour {
 public:
  bool spinning = false;  // a step is under way

  static const engine::FieldTable<KeySpinner> fields;
};

}  // namespace game
