#pragma once
// Spawn lanes that share a wave counter. Each WaveLane spawns along its own width while the phases
// of the current wave are open and reports to its WaveLaneController once all of them are over;
// when every lane has reported, the controller moves all of them on to the next wave. A lane that
// has reported replays the same wave's windows while it waits for the others.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "src/arena/spawn_schedule.h"

namespace game {

class WaveLane;

class WaveLaneController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<WaveLane>> lanes;  // every one must report before the wave moves on
  int wave_index = 0;                         // only grows
  int lanes_done = 0;

  // A lane finished the current wave: returns the lanes done with it (before the count restarts
  // for the next wave).
  int LaneDone();
  const std::vector<engine::Ref<WaveLane>>& GetLanes() const { return lanes; }

  static const engine::FieldTable<WaveLaneController> fields;
};

class WaveLane : public engine::Behaviour {
 public:
  engine::Ref<WaveLaneController> controller;
  std::vector<schedule::LaneWave> waves;  // by the controller's wave index
  float timer = 0;                        // seconds into the lane's current wave
  int seen_wave = 0;
  bool done = false;  // this lane has reported the current wave

  void Update() override;

  static const engine::FieldTable<WaveLane> fields;
};

}  // namespace game
