#pragma once
// The exit objective of mode kind 9: once activated, the player who walks in is moved into place,
// the exit animation plays and the stage is completed directly.
#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class LevelExit : public engine::Behaviour {
 public:
  static constexpr float kMoveSeconds = 0.5f;
  static constexpr float kCompleteAt = 0.9f;  // normalised time of the exit animation

  engine::Ref<engine::GameObject> closed_object_a;
  engine::Ref<engine::GameObject> closed_object_b;
  engine::Ref<engine::Object> unused_reference_a;
  engine::Ref<engine::Transform> exit_point;
  engine::Ref<engine::Object> unused_reference_b;
  engine::Ref<engine::Animator> exit_animator;  // disabled in the scene; enabling it plays the exit
  bool entered = false;
  bool activated = false;

  // Scene data cannot leave a component disabled: the exit starts shut, its animation idle.
  void Awake() override;
  // Once: opens the exit (hides the closed objects, enables the own trigger).
  void Activate();
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void Update() override;

  static const engine::FieldTable<LevelExit> fields;
};

}  // namespace game
