#pragma once
// What every scripted stage goal does once it is met: the stage ends with the end screen three
// seconds later, the mode counts the goal as reached and the field is cleared.
namespace game {

struct ObjectiveCompletion {
  static constexpr float kStageEndDelay = 3.0f;

  // With close_spawn_points the arena spawner's points are hidden too, so no further groups enter.
  static void Complete(bool close_spawn_points);
};

}  // namespace game
