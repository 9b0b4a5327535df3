#pragma once
// A pop-up box that pulses and settles: while `pulsing` it swells and shrinks on a sine for the
// first half of its duration and eases back to full size in the second; while `shrinking` it
// shrinks to nothing and then hides itself. It runs on unscaled time, so it also plays over a
// paused game. The HUD's pop-up message is one.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"

namespace game {

class PopupPulse : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> children;  // scaled with `main`
  bool pulsing = true;
  bool shrinking = false;  // the owner sets it for the shrink-and-hide exit
  float duration = 0.0f;   // seconds of a pulse and of a shrink
  engine::Ref<engine::Transform> main;
  float scale_max = 0.0f;
  float scale_min = 0.0f;
  float frequency = 0.0f;  // radians per second of the pulse
  engine::Vector3 current_scale{1, 1, 1};
  engine::Ref<engine::TMP_Text> label;  // written by the HUD
  float elapsed = 0.0f;

  void Update() override;
  // Full size, at rest.
  void ResetScale();

  static const engine::FieldTable<PopupPulse> fields;

 private:
  void SetScale(engine::Vector3 scale);
};

}  // namespace game
