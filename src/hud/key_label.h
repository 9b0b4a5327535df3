#pragma once
// A key hint of the HUD: its text shows the display string of one binding of an input action.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/ui/text.h"

namespace game {

class KeyLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> label;
  engine::Ref<engine::InputActionReference> action;
  int bindingIndex = 0;

  static const engine::FieldTable<KeyLabel> fields;
};

}  // namespace game
