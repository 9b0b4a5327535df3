#pragma once
// A pursuer that runs straight at the player and kills him in reach: the moving part of an enemy
// (its body follows the chaser's transform for hits and position). It speeds up every 30 seconds
// and leaves when its body dies or the level's victory countdown starts.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;

class PlayerChaser : public engine::Behaviour {
 public:
  static constexpr float kReach = 8.0f;
  static constexpr float kCatchDamage = 1000000.0f;
  static constexpr float kSpeedStepSeconds = 30.0f;
  static constexpr float kSpeedStep = 1.0f;
  static constexpr int kMinimapIcon = 3;
  static constexpr std::string_view kStartSound = "ChaserStart";
  static constexpr std::string_view kLeaveSound = "ChaserLeave";

  engine::Ref<Enemy> body;
  float speed = 0;  // units per second
  float speed_timer = 0;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<PlayerChaser> fields;
};

}  // namespace game
