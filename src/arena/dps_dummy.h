#pragma once
// Turns an enemy into a training target that measures the damage per second dealt to it: the
// measurement starts with the first damage and returns to zero after 10 s without any.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;

class DpsDummy : public engine::Behaviour {
 public:
  static constexpr float kIdleReset = 10.0f;  // seconds without damage that end a measurement

  float damage_sum = 0;
  float active_time = 0;  // since the first damage after a reset
  float dps = 0;
  engine::Ref<Enemy> dummy;
  bool register_enemy = false;  // joins the enemy manager's live enemies on the first update
  float last_health = 0;
  float idle_time = 0;
  bool measuring = false;
  bool started = false;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<DpsDummy> fields;
};

}  // namespace game
