/*
 * Plays timed spawn waves on several lanes kept in step by one shared counter. Each lane runs its
 * own timer through the phases of the counter's wave, spawns when an entry's step says so, and
 * reports once when every phase has ended. The report that completes the count raises the wave
 * index, which each lane notices in its next update.
 */
#include "src/arena/wave_lane.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "src/arena/world_tally.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<WaveLaneController> WaveLaneController::fields{{"lanes", &WaveLaneController::lanes}};
ENGINE_COMPONENT(WaveLaneController);
const engine::FieldTable<WaveLane> WaveLane::fields{{"controller", &WaveLane::controller}, {"waves", &WaveLane::waves}};
ENGINE_COMPONENT(WaveLane);

// With two lanes the first report returns 1; the second returns 2, raises the wave index and
// restarts the count at 0.
int WaveLaneController::LaneDone() {
  const int done = ++lanes_done;
  if (lanes_done >= static_cast<int>(lanes.size())) {
    ++wave_index;
    lanes_done = 0;
  }
  return done;
}

void WaveLane::Update() {
  WaveLaneController* counter = controller.get();
  if (counter == nullptr) return;
  // A changed index is what allows the lane to report again.
  if (counter->wave_index != seen_wave) done = false;
  seen_wave = counter->wave_index;
  if (seen_wave < 0 || seen_wave >= static_cast<int>(waves.size())) return;
  const float dt = engine::Time::delta_time();
  timer += dt;
  bool over = true;
  EnemyManager* em = GameState::enemy_manager.get();
  for (schedule::SpawnPhase& phase : waves[static_cast<std::size_t>(seen_wave)].phases) {
    // A phase that has not opened yet also holds the wave back, as its end is still ahead.
    if (phase.end > timer) over = false;
    if (!phase.IsOpen(timer)) continue;
    for (schedule::SpawnEntry& entry : phase.entries) {
      // Step comes first, so entries keep advancing even without an enemy manager.
      if (!entry.Step(dt) || em == nullptr) continue;
      // Anywhere across the lane's width, on the ground: the manager places the enemy from there.
      const engine::Transform& lane = *transform();
      const Vector3 p = lane.position();
      const Vector3 r = lane.right();
      const float half = lane.local_scale().x / 2;
      const float a = engine::Random::Range(-half, half);
      WorldTally::CountSpawn(WorldTally::kLanes, em->SpawnEnemy(entry.enemy_kind, Vector3{p.x + r.x * a, 0, p.z + r.z * a},
                                                                false, false, -1.0f, false));
    }
  }
  if (over && !done) {
    timer = 0;
    done = true;
    counter->LaneDone();
  }
}

}  // namespace game
