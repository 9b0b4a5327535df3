#pragma once
// A destructible structure of two enemy bodies: a shell whose health drives three visual damage
// stages (at 66, 33 and 0 percent) and a core whose death destroys the structure. Both join the
// enemy manager's live list once the player comes within 100 units, so that weapons treat them as
// enemies. Destroying it within the run's first 30 seconds grants an achievement (not in variant B).
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class Enemy;

class StagedStructure : public engine::Behaviour {
 public:
  static constexpr std::string_view kStageTrigger = "Stage";
  static constexpr std::string_view kStageSound = "StructureStage";
  static constexpr float kRegisterDistanceSq = 10000.0f;
  static constexpr int kEarlyDestructionSeconds = 30;
  static constexpr int kEarlyDestructionAchievement = 97;
  static constexpr int kFinalStage = 4;
  static constexpr int kWreckChild = 5;    // stage_root's child hidden on destruction
  static constexpr int kRubbleChild = 6;   // and the one shown

  engine::Ref<Enemy> body;  // the shell; its health drives the stages
  engine::Ref<Enemy> core;  // its death destroys the structure
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Transform> final_piece;  // hidden when the last stage is reached
  engine::Ref<engine::Transform> stage_root;   // children 2 to 6 are the stage visuals
  int stage = 0;         // last stage entered (2, 3 or 4)
  bool destroyed = false;
  bool check_stages = true;
  bool registered = false;  // the bodies are in the enemy manager's list

  void Awake() override;
  void Update() override;
  void UpdateStages();
  // Enters stage c when the shell's health is inside (lower, upper] of its maximum; a shell
  // already below the band only hides the stage's visual.
  void ApplyStage(float upper, float lower, int c);

  static const engine::FieldTable<StagedStructure> fields;

 private:
  void SetChildActive(int index, bool active);
};

}  // namespace game
