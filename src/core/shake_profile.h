#pragma once
// The shape of one camera shake; weapon recoil profiles carry one, so it lives beside them.
#include <array>

#include "engine/core/field_table.h"
#include "engine/math/vector3.h"

namespace game {

// Drives one camera shake (copied by value into the shake that plays it). Each of the six
// channels (three position axes, three rotation axes) runs a phase in [0, 1) at its rate.
struct ShakeProfile {
  float duration = 0.0f;      // shake time in shake-time units; 0 or less stands for a default profile
  float settle_speed = 1.0f;  // time multiplier while the channels settle
  float shake_speed = 1.0f;   // time multiplier while shaking
  engine::Vector3 position_amplitude{0, 0, 0};
  engine::Vector3 position_rate{0, 0, 0};  // phase cycles per shake-time unit
  std::array<bool, 3> position_axes{};     // axes whose phase gets a random sign at start
  engine::Vector3 rotation_amplitude{0, 0, 0};  // degrees
  engine::Vector3 rotation_rate{0, 0, 0};
  std::array<bool, 3> rotation_axes{};
  bool operator==(const ShakeProfile&) const = default;
  static const engine::FieldTable<ShakeProfile> fields;
};

}  // namespace game
