#pragma once
// The hazard spawner that enemy behaviours and the level points embed: a pool of hazard objects
// placed around the player in waves. Only what the level points call of it is here: with no
// hazards placed yet, a wave is complete as soon as it is updated.
#include <vector>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;

struct HazardSpawnerBehaviour {
  engine::Ref<engine::GameObject> prefab;  // the hazard cloned into the pool
  engine::Ref<engine::Transform> origin;   // optional origin of the placement
  int active_count = 0;
  bool wave_done = false;  // set when a wave is complete; cleared by the user
  engine::Ref<Enemy> owner;

  // Resets the helper for its owner (none for the level's own strike).
  void ActivateHelper(engine::Ref<Enemy> owner_enemy);
  // Advances the current wave.
  void UpdateSpecialAttack(float dt);
  // How many hazards a wave places: at most the pool's size.
  void SetActiveCount(int n);

  std::vector<engine::Ref<engine::GameObject>> pool;  // the hazards cloned from the prefab

  static const engine::FieldTable<HazardSpawnerBehaviour> fields;
};

}  // namespace game
