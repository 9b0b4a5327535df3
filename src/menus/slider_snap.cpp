/*
 * Moves a slider's value onto the closest entry of a step table, found in one linear scan.
 */
#include "src/menus/slider_snap.h"

#include <cstdlib>

#include "engine/core/component_registry.h"

namespace game {

void SliderSnap::Snap() {
  engine::Slider* s = slider.get();
  if (s == nullptr) return;
  // The fraction goes before the comparison: with the default steps 17.9 becomes 17, 7 from 10 and
  // 8 from 25, so it lands on 10.
  const int v = static_cast<int>(s->value());
  int best = 100000;
  size_t chosen = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    const int d = std::abs(v - steps[i]);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  s->set_value(static_cast<float>(steps[chosen]));
}

const engine::FieldTable<SliderSnap> SliderSnap::fields{{"slider", &SliderSnap::slider}, {"steps", &SliderSnap::steps}};
const engine::MessageTable<SliderSnap> SliderSnap::messages{{"Snap", &SliderSnap::Snap}};

ENGINE_COMPONENT(SliderSnap);

}  // namespace game
