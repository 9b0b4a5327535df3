#pragma once
// The small orb a dying enemy may leave: it waits, rises, homes on a random enemy of the nearest
// ring (20, 30 ... 70 units) that holds any, hits it once and gives itself back to the pool
// manager. With no enemy in reach it hovers where it is and keeps searching.
#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

class Enemy;

class SeekerOrb : public engine::Behaviour {
 public:
  static constexpr float kHitDistance = 1.0f;

  engine::Ref<engine::Transform> body;  // what homes and turns
  float speed = 25;
  float damage = 20;
  float delay = 0.3f;  // seconds of stillness after the spawn
  float rise_duration = 1.0f;
  float rise_speed = 15.0f;
  float rise_timer = 0;
  float delay_timer = 0;
  engine::Ref<Enemy> target;
  std::array<engine::Ref<engine::Collider>, 20> hits{};  // the search's buffer

  // One frame: wait, rise, keep or find a target, home and hit.
  void Tick(float dt);
  // The rise timer back to the rise's length (the pool manager sets the rest of a spawn).
  void ResetTimer();

  static const engine::FieldTable<SeekerOrb> fields;

 private:
  void FindTarget();
};

}  // namespace game
