#pragma once
// The objective of mode kinds 12 and 16: every listed target enemy placed in the scene must be
// defeated; the stage is complete in the frame the last one falls.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Enemy;

class DestroyTargetsObjective : public engine::Behaviour {
 public:
  static constexpr std::string_view kAwakenTrigger = "Awaken";
  static constexpr std::string_view kGateOpenTrigger = "Open";
  static constexpr std::string_view kTargetLayer = "Enemy";

  std::vector<engine::Ref<Enemy>> targets;
  std::vector<engine::Ref<engine::Animator>> gate_animators;  // one per target
  int defeated_count = 0;
  bool active = false;
  bool done = false;

  // Wakes the targets, opens their gates and closes the arena's spawn points; again does nothing new.
  void Activate();
  void Update() override;

  static const engine::FieldTable<DestroyTargetsObjective> fields;
};

}  // namespace game
