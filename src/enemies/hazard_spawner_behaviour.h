#pragma once
// The hazard spawner that enemy behaviours and the level points embed (a plain object, not a
// component): a pool of falling hazards released around the player in waves. After a first delay
// each wave releases one hazard per interval, aimed at a scattered point near where the player will
// be one lead time from now; a slot whose hazard is still falling or lingering is skipped for its
// turn. The owner calls ActivateHelper once and UpdateSpecialAttack every frame.
// The fields keep the names the level points' content already uses: `prefab` is the hazard
// prefab, `origin` the drop origin and `wave_done` the wave-finished flag.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;
class FallingHazard;

struct HazardSpawnerBehaviour {
  engine::Ref<engine::GameObject> prefab;  // the pooled hazard; its first child carries the FallingHazard
  int pool_size = 0;                       // instances made at activation
  float first_wave_delay = 0.0f;           // seconds before the first wave
  float wave_delay = 0.0f;                 // seconds before each later wave
  float scatter_radius = 0.0f;             // largest horizontal distance from the predicted point
  float lead_time = 1.0f;                  // seconds of the player's horizontal velocity aimed ahead
  float drop_height = 20.0f;               // start height above the aim point
  float fall_time = 2.0f;                  // seconds a hazard takes to fall
  float spawn_interval = 0.0f;             // seconds between the hazards of a wave
  float wave_duration = 0.0f;              // above 0: a wave spreads its hazards over this time
  engine::Ref<engine::Transform> origin;   // optional fixed start point; its hazards aim at the player
  int active_count = 0;                    // hazards per wave and slots in use; 0 means pool_size
  // --- Run-time ---
  float wave_timer = 0.0f;
  float spawn_clock = 0.0f;
  int next_index = 0;
  int spawned_this_wave = 0;
  bool wave_done = false;  // set when a wave has released all its hazards; cleared by the owner
  std::vector<engine::Ref<engine::GameObject>> pool;
  std::vector<engine::Ref<FallingHazard>> hazards;  // same indexes as pool
  engine::Ref<Enemy> owner;  // whose attack damage the hazards deal; none for the level's strike

  // Makes the pool on the first call (a pooled owner's later lives reuse it) and restarts the
  // timers so that the first wave comes after first_wave_delay.
  void ActivateHelper(engine::Ref<Enemy> owner_enemy);
  // Advances the waves by dt seconds.
  void UpdateSpecialAttack(float dt);
  void SetActiveCount(int count);
  // The slot whose turn it is; the turn passes on, wrapping at active_count.
  int NextIndex();

  static const engine::FieldTable<HazardSpawnerBehaviour> fields;

 private:
  void Release(int index);
};

}  // namespace game
