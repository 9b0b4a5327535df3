/*
 * Counts the kMarks times that the loop clock passes, from the zero that Init sets.
 */
#include "src/arena/level_timeline.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<LevelTimeline> LevelTimeline::fields{};
ENGINE_COMPONENT(LevelTimeline);

void LevelTimeline::Init() {
  started = true;
  marks_crossed = 0;
}

void LevelTimeline::Tick(double loop_time, double previous_loop_time) {
  for (double mark : kMarks) {
    // A mark counts only when reached from below: for a mark at 60, the step from 59.9 to 60
    // counts and the step from 60 to 60.1 does not. One long step can cross several marks.
    if (loop_time >= mark && previous_loop_time < mark) ++marks_crossed;
  }
}

}  // namespace game
