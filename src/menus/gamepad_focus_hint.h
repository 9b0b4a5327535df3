#pragma once
// Put on menu and HUD widgets: when it is enabled and a gamepad is in use, the UI selection moves
// to its target (or a child of it) and the target shows its gamepad sprites.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/render/material.h"

namespace game {

class GamepadFocusHint : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::GameObject> focus_object;  // selected by Focus
  bool use_child = false;
  bool search_child = false;  // with use_child: the selectable inside that child
  int child_index = 0;
  bool set_input_action = false;  // also switch the UI input module's pointer action
  engine::Ref<engine::Sprite> gamepad_sprite;
  engine::Ref<engine::Sprite> gamepad_child_sprite;
  engine::Ref<engine::InputActionReference> input_action;  // given back to the module by Focus

  void OnEnable() override { Refresh(); }
  void Refresh();
  void Focus();

  static const engine::FieldTable<GamepadFocusHint> fields;
  static const engine::MessageTable<GamepadFocusHint> messages;

 private:
  // The target, its child at child_index, or the selectable inside that child.
  engine::Ref<engine::GameObject> ObjectToSelect() const;
  void ShowGamepadSprites() const;
};

}  // namespace game
