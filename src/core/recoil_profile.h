#pragma once
// The kick shape of a weapon slot's recoil: decaying sine oscillations of position and rotation,
// and the camera shake each kick starts. Each character's starting passive ends with one.
#include "engine/core/field_table.h"
#include "engine/math/vector3.h"
#include "src/core/shake_profile.h"

namespace game {

struct RecoilProfile {
  float cooldown = 0.0f;        // seconds after a kick during which further kicks are ignored
  bool linear_falloff = false;  // crowding of the group lowers the kick linearly, else by 1/n
  engine::Vector3 position_amplitude{0, 0, 0};  // start amplitude per axis
  engine::Vector3 position_decay{0, 0, 0};      // amplitude falls by rate squared per second
  engine::Vector3 position_frequency{0, 0, 0};  // cycles per second
  engine::Vector3 rotation_amplitude{0, 0, 0};  // degrees
  engine::Vector3 rotation_decay{0, 0, 0};
  engine::Vector3 rotation_frequency{0, 0, 0};
  ShakeProfile shake;  // started with every kick when its duration is above 0
  bool operator==(const RecoilProfile&) const = default;
  static const engine::FieldTable<RecoilProfile> fields;
};

}  // namespace game
