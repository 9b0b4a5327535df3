// The arena spawner's scripted waves: the gates of the running wave release their listed enemies in
// bursts or over their windows on the wave's gate clock, and a cleared wave opens the run shop and
// raises the player's level.
#include <limits>
#include <string>

#include "engine/math/random.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy_manager.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"

namespace game {

namespace {

// Whether a gate still has something to release: a burst not yet fired, or a window not yet past.
// The entries a closed window did not get to release are not waited for: no later frame would
// release them, and waiting would hold the wave for good.
bool GateFinished(const GateData& gate, float progress) {
  if (gate.IsBurst()) return gate.burst_done && progress >= gate.window_end;
  return progress >= gate.window_end;
}

}  // namespace

void ArenaEnemySpawner::UpdateWaves(float dt) {
  if (waves.empty() || current_wave < 0 || current_wave >= static_cast<int>(waves.size())) return;
  Player* player = GameState::player.get();
  EnemyManager* em = GameState::enemy_manager.get();
  if (player == nullptr || em == nullptr) return;
  const float clock = player->GetDebugTimeFactor();
  const float t = clock * dt;
  ArenaWave& wave = waves[static_cast<std::size_t>(current_wave)];
  wave.timer += t;
  const int loops = em->loop_count;
  const float s = loops == 1 ? 1.3f : loops == 2 ? 1.5f : 1.3f + 0.1f * static_cast<float>(loops);
  if (alive_text) alive_text->set_text(std::string(kAlivePrefix) + std::to_string(em->alive_count));
  if (wave.timer <= wave.start_delay) return;

  // A spawn of a gate: at a random bag entry for point mode 1, else at the gate's own point.
  auto spawn = [this](const GateData& gate, int kind) {
    if (gate.point_mode == 1) {
      if (point_bag.empty()) return;
      SpawnAtPoint(kind, point_bag[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(point_bag.size())))]);
    } else {
      SpawnAtPoint(kind, gate.point_index);
    }
  };
  for (GateData& gate : wave.gates_data) {
    RefillBagIfEmpty();
    if (gate.IsBurst()) {
      if (gate.burst_done) continue;
      const int point = gate.point_mode == 1 ? -1 : DrawGatePoint();
      SpawnAllEntries(gate.enemys_spawn_data, point);
      gate.burst_done = true;
      gate.point_index = point;
      continue;
    }
    if (!(gate.window_start < wave.progress && wave.progress < gate.window_end)) continue;
    if (!gate.point_chosen) {
      gate.point_index = DrawGatePoint();
      gate.point_chosen = true;
    }
    if (gate.spawn_gap == 0) {
      int total = 0;
      for (const GateSpawnEntry& entry : gate.pending) total += entry.count;
      // A list with nothing to release never spawns from it; its periodic spawns still run.
      gate.spawn_gap = total > 0 ? (gate.window_end - gate.window_start) / static_cast<float>(total)
                                 : std::numeric_limits<float>::infinity();
      gate.spawn_clock = gate.spawn_gap;
    }
    if (!gate.pending.empty()) {
      gate.spawn_clock += s * t;
      if (gate.spawn_clock >= gate.spawn_gap) {
        const int i = engine::Random::Range(0, static_cast<int>(gate.pending.size()));
        GateSpawnEntry& entry = gate.pending[static_cast<std::size_t>(i)];
        if (entry.spawned < entry.count) {
          entry.spawned += 1;
          spawn(gate, entry.kind);
          gate.spawn_clock = 0;
        } else {
          gate.pending.erase(gate.pending.begin() + i);
        }
      }
    }
    for (GatePeriodicSpawn& periodic : gate.periodic_spawns) {
      periodic.clock += s * t;
      if (periodic.clock > periodic.interval) {
        spawn(gate, periodic.kind);
        periodic.clock -= periodic.interval;
      }
    }
  }
  wave.progress += clock * RunModifiers::GetModifiedStat(dt, kModRunClockRate, true);

  // Cleared once every gate is done and the field is empty, not as soon as the field is empty
  // between two gates that follow each other.
  bool finished = true;
  for (const GateData& gate : wave.gates_data) finished = finished && GateFinished(gate, wave.progress);
  if (advance_waves && finished && em->alive_count == 0) {
    current_wave += 1;
    player->OpenShop(false, false, false, 0, false, false);
    player->level += 1;
  }
}

void ArenaEnemySpawner::ResetWaves() {
  for (ArenaWave& wave : waves) {
    wave.timer = 0;
    wave.progress = 0;
    for (GateData& gate : wave.gates_data) {
      gate.spawn_clock = 0;
      gate.spawn_gap = 0;
      gate.point_index = 0;
      gate.point_chosen = false;
      gate.burst_done = false;
      gate.pending = gate.enemys_spawn_data;
      for (GatePeriodicSpawn& periodic : gate.periodic_spawns) periodic.clock = 0;
    }
  }
}

}  // namespace game
