/*
 * Binds the level-set fields of the schedule records and turns an entry's timer into spawn
 * signals.
 */
#include "src/arena/spawn_schedule.h"

namespace game::schedule {

const engine::FieldTable<SpawnEntry> SpawnEntry::fields{{"enemy_kind", &SpawnEntry::enemy_kind},
                                                        {"interval", &SpawnEntry::interval},
                                                        {"initial_timer", &SpawnEntry::initial_timer}};
const engine::FieldTable<SpawnPhase> SpawnPhase::fields{
    {"start", &SpawnPhase::start}, {"end", &SpawnPhase::end}, {"entries", &SpawnPhase::entries}};
const engine::FieldTable<SpawnGroup> SpawnGroup::fields{{"phases", &SpawnGroup::phases}, {"skip", &SpawnGroup::skip}};
const engine::FieldTable<EncounterWave> EncounterWave::fields{{"groups", &EncounterWave::groups}};
const engine::FieldTable<LaneWave> LaneWave::fields{{"phases", &LaneWave::phases}};

bool SpawnEntry::Step(float dt) {
  if (!started) {
    started = true;
    timer = initial_timer;
  }
  // A spawn frame subtracts the interval and adds no dt, and the rest carries over. With interval
  // 2 and initial_timer 5 the first two open frames spawn (5 to 3, 3 to 1) and the third starts
  // adding time.
  if (timer > interval) {
    timer -= interval;
    return true;
  }
  timer += dt;
  return false;
}

}  // namespace game::schedule
