#pragma once
// The level's enemy manager. It publishes itself in GameState.enemy_manager when it wakes.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/layer_mask.h"
#include "engine/physics/collider.h"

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
  int immobilized_count = 0;  // enemies immobilised now; a scale fact of the player's armour

  // The floor, for downward rays that put things on the ground.
  static int ground_mask() { return engine::LayerMask::GetMask({"Floor"}); }
  // Enemy bodies and their hit parts.
  static int enemy_body_mask() { return engine::LayerMask::GetMask({"Enemy", "EnemyPart"}); }
  // --- Read by the player's frame ---
  // The floor and the props: rays that find the ground's normal.
  static int level_mask() { return engine::LayerMask::GetMask({"Floor", "Props", "Obstacle"}); }
  // While set, the runner modes' progress does not advance.
  bool paused = false;

  // --- Masks and the enemy test of the weapons' queries ---
  // The layers weapon searches, sweeps and area queries see: enemy bodies and hit parts.
  static int enemy_hit_mask() { return enemy_body_mask(); }
  // Whether the collider's object carries an enemy component.
  static bool IsEnemyObject(const engine::Collider& collider);

  static const engine::FieldTable<EnemyManager> fields;
};

}  // namespace game
