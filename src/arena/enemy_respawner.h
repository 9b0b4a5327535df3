#pragma once
// A level component that keeps spawn slots filled: a slot whose enemy is gone, or parked by its
// pool, gets a new enemy of its kind at its point after a delay (at once on the first frame). The
// arenas' finale is one: it brings in the stage's last enemy where the spawner places the finale.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;
class EnemyManager;

struct RespawnSlot {
  int kind = 0;
  engine::Ref<engine::Transform> point;
  engine::Ref<Enemy> enemy;  // the last enemy spawned for the slot
  float timer = 0;           // seconds to the next spawn while the slot is empty

  static const engine::FieldTable<RespawnSlot> fields;
};

class EnemyRespawner : public engine::Behaviour {
 public:
  float respawn_delay = 0;
  bool active = false;
  engine::Ref<EnemyManager> enemy_manager;  // the level's, taken at Awake
  std::vector<RespawnSlot> slots;

  void Awake() override;
  void Update() override;

  static const engine::FieldTable<EnemyRespawner> fields;
};

}  // namespace game
