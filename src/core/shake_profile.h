#pragma once
// The shape of one camera shake; weapon recoil profiles carry one, so it lives beside them.
#include <array>

#include "engine/core/field_table.h"
#include "engine/math/vector3.h"

namespace game {

// Drives one camera shake: its duration, then per-axis amplitudes, frequencies and axis switches.
struct ShakeProfile {
  float duration = 0.0f;
  engine::Vector3 position_amplitude{0, 0, 0};
  engine::Vector3 rotation_amplitude{0, 0, 0};
  engine::Vector3 frequency{0, 0, 0};
  std::array<bool, 3> axes{};
  bool operator==(const ShakeProfile&) const = default;
  static const engine::FieldTable<ShakeProfile> fields;
};

}  // namespace game
