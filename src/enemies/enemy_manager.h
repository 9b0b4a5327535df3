#pragma once
// The level's enemy manager. It publishes itself in GameState.enemy_manager when it wakes.
#include <vector>

#include "src/run/enemy_modifier_effect.h"

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/layer_mask.h"

namespace game {

class DamageNumber;
class Enemy;

// One enemy kind of the level and the corpse its deaths leave (may be absent).
struct EnemyKindEntry {
  int kind = 0;
  engine::Ref<engine::GameObject> corpse_prefab;

  static const engine::FieldTable<EnemyKindEntry> fields;
};

class EnemyManager : public engine::Behaviour {
 public:
  // Set by the level: the level plays as game variant B whatever the profile says.
  bool is_variant_b = false;
  // Enemies alive now; the game manager's enemy cap and effect throttling read it.
  int live_enemy_count = 0;
  std::vector<engine::Ref<Enemy>> live_enemies;
  std::vector<engine::Ref<DamageNumber>> damage_numbers;  // shown now; each moved once per frame
  std::vector<EnemyKindEntry> kind_table;
  int loop_count = 0;  // 0 in the arena's first loop, raised by each new loop

  // The floor, for downward rays that put things on the ground.
  static int ground_mask() { return engine::LayerMask::GetMask({"Floor"}); }
  // Enemy bodies and their hit parts.
  static int enemy_body_mask() { return engine::LayerMask::GetMask({"Enemy", "EnemyPart"}); }

  // --- What the run's effects and the player's abilities set (the least of the enemy side) ---
  std::vector<EnemyKindModifiers> kind_modifiers;  // per enemy kind entry, summed by the run effects
  int marked_kills = 0;        // the kill tally the kill-tally revive reads
  float timed_state = 0.0f;    // seconds, counted down by the manager's pass
  int mode = 0;                // counted down once per pass
  bool extra_behaviour_tick = false;
  bool stage_item_flag = false;  // items with key-61 or key-62 records may be rolled
  float pulse_duration_base = 4.0f;
  float pulse_interval = 0.5f;
  float pulse_accumulator = 0.0f;
  float pulse_timer = 0.0f;
  float second_ability_timer = 0.0f;
  float enemy_effect_timer = 0.0f;
  std::vector<int> collected_indices;  // the enemies collected by the last pass

  // The next loop of the arena: one more loop, a harder one.
  void StartNextLoop() { ++loop_count; }

  static const engine::FieldTable<EnemyManager> fields;
};

}  // namespace game
