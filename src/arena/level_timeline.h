#pragma once
// The level's timeline as the arena spawner drives it: started once and told the loop clock every
// frame. Only the clock marks are here; the timeline's scripted events belong to the level scripts.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class LevelTimeline : public engine::Behaviour {
 public:
  static constexpr double kMarks[4] = {300, 600, 900, 1800};

  bool started = false;
  int marks_crossed = 0;  // marks of the loop clock passed so far

  void Init();
  // Counts the marks the loop time crossed since the previous frame.
  void Tick(double loop_time, double previous_loop_time);

  static const engine::FieldTable<LevelTimeline> fields;
};

}  // namespace game
