#pragma once
// An objective line of the HUD: a title and a count.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ObjectiveWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> titleText;
  engine::Ref<engine::TMP_Text> countText;

  static const engine::FieldTable<ObjectiveWidget> fields;
};

}  // namespace game
