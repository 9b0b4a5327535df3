#pragma once
// A ledge point that carries the player along a curve to its target. A player in free movement
// within kReach of it sees the HUD's interact prompt; the interact action starts the curve move.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"

namespace game {

class CurveJumpPoint : public engine::Behaviour {
 public:
  static constexpr float kReach = 5.0f;  // a player exactly this far away is out of reach
  static constexpr int kPromptMessage = 1;  // the HUD's typed message of the curve jump
  // Shown a few frames at a time, so the prompt goes soon after the player walks off.
  static constexpr float kPromptSeconds = 0.075f;
  static constexpr std::string_view kJumpSound = "CurveJump";

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Canvas> promptCanvas;  // the point's world-space canvas, hidden at start
  float startHandle = 8.0f;  // first control point, this far from the start towards the target
  float endHandle = 10.0f;   // second control point, this far back from the target
  float moveFirstPhaseEnd = 1.0f;
  float moveSecondPhaseEnd = 4.0f;
  float moveDuration = 6.0f;

  void Start() override;
  void Update() override;

  static const engine::FieldTable<CurveJumpPoint> fields;
};

}  // namespace game
