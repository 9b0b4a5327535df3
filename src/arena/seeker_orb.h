#pragma once
// The small hazard a dying enemy may leave: it waits, rises, picks a random enemy nearby, flies to
// it, hits it and gives itself back to the pool manager.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;

class SeekerOrb : public engine::Behaviour {
 public:
  float start_delay = 0.3f;  // seconds before it rises
  float rise_time = 0.5f;    // seconds it rises
  float start_timer = 0;
  float rise_timer = 0;
  float rise_speed = 3;
  float fly_speed = 25;
  float damage = 20;
  float hit_distance = 0.5f;
  engine::Ref<Enemy> target;

  // One frame: wait, rise, search (20, 30 ... 70 units), fly and hit; released when done or
  // when no enemy is within 70 units.
  void Tick(float dt);
  // Rise timer back to the rise time.
  void ResetTimer();

  static const engine::FieldTable<SeekerOrb> fields;

 private:
  engine::Ref<Enemy> FindTarget() const;
  void Release();
};

}  // namespace game
