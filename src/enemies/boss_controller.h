#pragma once
// The boss of the boss stages: its health drives the stage progress, and its stored push and shake
// are replayed when the stage resets into the corridor sequence.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/scene/player_records.h"

namespace game {

class BossController : public engine::Behaviour {
 public:
  float health = 0;
  float max_health = 0;
  engine::Ref<engine::GameObject> arena_object;
  engine::Vector3 push_direction;
  float push_strength = 0;
  ShakeProfile shake_profile;
  // The death look: these renderers take the death material, the animator gets the trigger and the
  // parts are switched off.
  std::vector<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<engine::Material> death_material;
  engine::Ref<engine::Animator> animator;
  std::string death_trigger = "Death";
  std::vector<engine::Ref<engine::GameObject>> parts;

  void Awake() override;
  void ApplyDeathLook();

  static const engine::FieldTable<BossController> fields;
};

}  // namespace game
