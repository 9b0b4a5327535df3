#pragma once
// Flies the enemy it sits on along a weaving course down the world forward axis (a six-petal rose
// around a point 5 units up, plus a slow drift), dropping experience as the enemy loses health; it
// goes away once it is farther than despawn_distance from the player.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;

class LootCarrier : public engine::Behaviour {
 public:
  static constexpr int kExperiencePool = 1;  // the pool manager's experience drop

  engine::Ref<Enemy> carrier_enemy;
  int health_per_drop = 1;
  int weave_speed = 5;
  float yaw = 0;  // degrees the course's offset is turned about the vertical
  float despawn_distance = 200;
  float last_health = 0;
  float weave_phase = 0;
  float drift_phase = 0;
  float forward_speed = 13;
  float travelled = 200;  // along the world forward axis
  float despawn_sq = 0;
  engine::Ref<engine::Transform> body;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<LootCarrier> fields;

 private:
  void DropLoot();
};

}  // namespace game
