#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

// One segment of an enemy's trail on the ground, with its value (0 when laid).
struct TrailSegment {
  engine::Ref<engine::Transform> segment;
  float value = 0.0f;
};

// Values the enemy update and the arena's systems keep on the player.
struct PlayerArenaValues {
  static constexpr std::size_t kTrailCapacity = 10000;
  engine::Ref<engine::Transform> camera_rig;  // the corridor clamp of modes 4 and 7 follows its axes
  bool all_animators_on = false;              // every enemy animator runs, culled or not
  float tagged_near_count = 0;                // tagged enemies within 25 units, counted each frame
  float wall_offset = 0;                      // moves the trailing wall of the runner modes
  float advance_speed = 0;                    // enemies behind the trailing wall are carried at it
  double previous_run_clock = 0.0;            // run_time before the frame's advance
  bool update_reached = false;
  bool finale_reached = false;  // the arena's finale object is out
  bool exit_sequence = false;   // led out through the level exit: hazards and beacon arrows rest
  bool spawn_blocked = false;   // no guarded spawn places enemies while set
  bool anchor_follow = true;    // the rail anchor drags stragglers; an encounter holding the player clears it
  // What the bosses and the corridor's exit sequence hold while they run (the exit carries the
  // player out; the level-script record's movement_locked ignores his movement input meanwhile).
  bool countdown_paused = false;     // the per-frame death countdown rests
  bool boundary_push = true;         // the player is kept ahead of the pursuit marker
  bool ability_locked = false;       // the special ability cannot be started
  bool weapons_held = false;         // the weapons do not tick
  float sequence_end_value = 10.0f;  // 8 once the exit sequence has ended
  // The trail segments laid this run, made with room for kTrailCapacity by the first trail layer
  // (empty capacity until then); once full, the oldest segment is moved to the newest place.
  std::vector<TrailSegment> trail_segments;
  std::size_t trail_oldest = 0;  // the segment the next drop reuses once the list is full
  bool trail_changed = false;    // a segment was laid since the flag was last cleared
};

// The record of the player in GameState.player; null without one.
PlayerArenaValues* CurrentPlayerArenaValues();

}  // namespace game
