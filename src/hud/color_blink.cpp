/*
 * Drives a timed colour blink from one clock: Begin stores the settings and zeroes elapsed, and
 * each Update passes the frame time to Step, which writes the colour. Begin paints nothing itself.
 */
#include "src/hud/color_blink.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace game {

const engine::FieldTable<ColorBlink> ColorBlink::fields{
    {"target", &ColorBlink::target}, {"restoreColor", &ColorBlink::restoreColor}, {"colorA", &ColorBlink::colorA},
    {"colorB", &ColorBlink::colorB}, {"period", &ColorBlink::period},             {"duration", &ColorBlink::duration}};
ENGINE_COMPONENT(ColorBlink);

void ColorBlink::Begin(engine::Ref<engine::Graphic> graphic, engine::Color restore, engine::Color a, engine::Color b,
                       float blink_period, float blink_duration) {
  // Mid-blink the graphic shows a blink colour, which must not become the colour to go back to.
  if (!blinking) restoreColor = restore;
  target = graphic;
  colorA = a;
  colorB = b;
  period = blink_period;
  duration = blink_duration;
  elapsed = 0.0f;
  blinking = true;
}

void ColorBlink::Step(float dt) {
  if (!blinking) return;
  elapsed += dt;
  // With a period of 0.1 and elapsed at 0.25, b is 2.5, r is 0.5 and w is 0.5, halfway from A to
  // B. A period of 0 or less holds colour A.
  const float b = period > 0 ? elapsed / period : 0.0f;
  const float r = engine::Mathf::Clamp(b - 2.0f * std::floor(b / 2.0f), 0.0f, 2.0f);
  const float w = engine::Mathf::Clamp01(1.0f - std::fabs(r - 1.0f));
  engine::Color c = colorA + (colorB - colorA) * w;
  // The last step writes the rest colour instead of a blink colour, so no tint is left behind.
  if (elapsed >= duration) {
    blinking = false;
    c = restoreColor;
  }
  if (target) target->set_color(c);
}

void ColorBlink::Update() { Step(engine::Time::delta_time()); }

}  // namespace game
