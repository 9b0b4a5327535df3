#pragma once
// Grows an object in from nothing each time it is shown: its uniform scale follows a curve from
// the start to the end scale over `duration` seconds, and then stays as the last frame set it.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/math/animation_curve.h"

namespace game {

class ScaleIn : public engine::Behaviour {
 public:
  engine::AnimationCurve scale_curve;  // progress (0 to 1) to the weight between the two scales
  float duration = 2.0f;
  float start_scale = 0.0f;
  float end_scale = 1.0f;
  float timer = 0.0f;

  void OnEnable() override;
  // The frame that passes the duration is still applied, at a progress slightly above 1.
  void Update() override;

  static const engine::FieldTable<ScaleIn> fields;
};

}  // namespace game
