/*
 * Moves a panel to the left along an eased curve, holds it there and brings it back along the same
 * curve, in one coroutine that Start launches. Eased turns elapsed time into a share, and Place
 * turns the share into a point between two positions taken once, after the delay.
 */
#include "src/hud/slide_in_panel.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace game {

const engine::FieldTable<SlideInPanel> SlideInPanel::fields{
    {"playOnStart", &SlideInPanel::playOnStart},   {"startDelay", &SlideInPanel::startDelay},
    {"slideDuration", &SlideInPanel::slideDuration}, {"easePower", &SlideInPanel::easePower},
    {"holdTime", &SlideInPanel::holdTime},         {"slideDistance", &SlideInPanel::slideDistance},
    {"panel", &SlideInPanel::panel}};
ENGINE_COMPONENT(SlideInPanel);

void SlideInPanel::Start() {
  if (playOnStart) StartCoroutine(Slide());
}

float SlideInPanel::Eased(float t) const {
  // Gives 0 at t = 0 and 1 at t = slideDuration. With the default values, t = 1.25 gives u = 0.5,
  // then 0.75 to the power 2, so 0.5625.
  const float u = 1.0f - t / slideDuration;
  return engine::Mathf::Clamp01(std::pow(1.0f - u * u, easePower));
}

void SlideInPanel::Place(engine::Vector2 shown, engine::Vector2 moved, float e) {
  if (panel) panel->set_anchored_position({shown.x + (moved.x - shown.x) * e, shown.y + (moved.y - shown.y) * e});
}

engine::Coroutine SlideInPanel::Slide() {
  co_await engine::WaitForSeconds{startDelay};
  if (!panel) co_return;
  const engine::Vector2 shown = panel->anchored_position();
  const engine::Vector2 moved{shown.x - slideDistance, shown.y};
  float t = 0.0f;
  while (t < slideDuration) {
    Place(shown, moved, Eased(t));
    t += engine::Time::delta_time();
    co_await engine::NextFrame{};
  }
  // The loop ends without placing the full share, so the end position is set here. A slideDuration
  // of zero skips both loops and the panel jumps.
  Place(shown, moved, 1.0f);
  co_await engine::WaitForSeconds{holdTime};
  t = slideDuration;
  while (t > 0.0f) {
    Place(shown, moved, Eased(t));
    t -= engine::Time::delta_time();
    co_await engine::NextFrame{};
  }
  Place(shown, moved, 0.0f);
}

}  // namespace game
