#pragma once
// The timed spawn schedules that level designers lay out for the wave encounters and the wave
// lanes: a wave is made of phases (time windows), each running enemy streams (entries) while open.
// The records live in their own namespace: the spawners' methods share their short names.
#include <vector>

#include "engine/core/field_table.h"

namespace game::schedule {

// One enemy stream: a spawn every `interval` seconds while its phase is open.
struct SpawnEntry {
  int enemy_kind = 0;
  float interval = 0;
  float initial_timer = 0;  // the timer's value when the phase is first open
  float timer = 0;
  bool started = false;

  // One frame of the open phase: true when the entry spawns now (at most once a frame; a timer
  // that starts above the interval spawns on the first open frame).
  bool Step(float dt);

  static const engine::FieldTable<SpawnEntry> fields;
};

// A time window of a wave, in seconds of the wave's timer.
struct SpawnPhase {
  float start = 0;
  float end = 0;
  std::vector<SpawnEntry> entries;

  bool IsOpen(float t) const { return start <= t && t <= end; }

  static const engine::FieldTable<SpawnPhase> fields;
};

// One spawn point's share of an encounter's wave.
struct SpawnGroup {
  std::vector<SpawnPhase> phases;
  int point = 0;  // index of the encounter's point in use; -1: none yet
  bool skip = false;

  static const engine::FieldTable<SpawnGroup> fields;
};

struct EncounterWave {
  std::vector<SpawnGroup> groups;

  static const engine::FieldTable<EncounterWave> fields;
};

struct LaneWave {
  std::vector<SpawnPhase> phases;

  static const engine::FieldTable<LaneWave> fields;
};

}  // namespace game::schedule
