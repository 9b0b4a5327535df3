#pragma once
// A door (or chest) that the player opens by holding the interaction key near one of its two
// approach points, once he has reached the required level. Opening fires the door's open trigger
// and hides the objects that block the way.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class LevelGateDoor : public engine::Behaviour {
 public:
  // The door animator's open trigger, shared with the wave encounters' doors.
  static constexpr std::string_view kOpenTrigger = "Open";

  float radius = 15.0f;
  engine::Ref<engine::Transform> point_a;  // reach tested on the horizontal plane
  engine::Ref<engine::Transform> point_b;  // reach tested in full 3D
  engine::Ref<engine::Animator> animator;
  int required_level = 0;
  std::vector<engine::Ref<engine::GameObject>> hidden_on_open;  // nulls are skipped
  bool opened = false;

  // Key M held, or the player's interact action: M is a fixed key, so a gamepad opens the door
  // through the rebindable action.
  static bool InteractHeld();
  void Update() override;
  void Open();
  // The level's scene event: the listed objects hidden, nothing else.
  void HideObjects();

  static const engine::FieldTable<LevelGateDoor> fields;
  static inline const engine::MessageTable<LevelGateDoor> messages{{"HideObjects", &LevelGateDoor::HideObjects}};
};

}  // namespace game
