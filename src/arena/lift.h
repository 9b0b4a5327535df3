#pragma once
// A lift or jump pad the player can ride. The player's frame moves it while it runs and flips it at
// its stop height; the lift's own objects set the riding flag and restart it.
#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class Lift : public engine::Behaviour {
 public:
  bool going_up = true;
  engine::Ref<engine::Collider> collider;  // enabled again at each flip
  float stop_height = 0.0f;                // the height at which the lift stops and flips
  uint8_t flag_a = 0;
  uint8_t flag_b = 0;   // cleared at a flip while flag_a is set
  float progress = 0.0f;  // ride progress 0..1
  float wait_timer = 0.0f;  // seconds of rest after a flip
  bool player_riding = false;
  bool stopped = false;

  static const engine::FieldTable<Lift> fields;
};

}  // namespace game
