#pragma once
// Hands the enemies placed by hand in the scene to the enemy manager's live list on the first frame.
// They belong to the scene: at death they are parked where they stand, never added to a kind's
// pool, so no spawn reuses a scene's target, and they stay out of the live count of spawned enemies.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class LevelEnemyRegistrar : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Component>> placed_enemies;  // each on an object with an Enemy
  bool registered = false;

  void Awake() override;
  void Update() override;

  static const engine::FieldTable<LevelEnemyRegistrar> fields;
};

}  // namespace game
