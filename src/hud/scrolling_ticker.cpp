/*
 * Shifts the content's local x each frame and wraps it around; enabling puts the line back at 0.
 */
#include "src/hud/scrolling_ticker.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace game {

const engine::FieldTable<ScrollingTicker> ScrollingTicker::fields{{"content", &ScrollingTicker::content},
                                                                  {"viewport", &ScrollingTicker::viewport}};
ENGINE_COMPONENT(ScrollingTicker);

void ScrollingTicker::OnEnable() {
  if (content) content->set_local_position({0.0f, 0.0f, 0.0f});
}

void ScrollingTicker::Update() {
  if (!content || !viewport) return;
  const float width = content->rect().width;
  const float view = viewport->rect().width;
  if (width <= view) return;
  engine::Vector3 p = content->local_position();
  // A frame of 0.02 seconds moves the line by 1 unit. With a width of 300 and a view of 200, it
  // jumps to x 200 once x falls below -300.
  p.x -= kSpeed * engine::Time::unscaled_delta_time();
  // Gone out on the left: it comes in again from the right edge.
  if (p.x < -width) p = {view, 0.0f, 0.0f};
  content->set_local_position(p);
}

}  // namespace game
