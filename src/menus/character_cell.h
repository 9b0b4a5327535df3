#pragma once
// One cell of the variant-A character grid (least members the main menu uses; the grid's own Part
// completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace game {

class CharacterCell : public engine::Behaviour {
 public:
  engine::Ref<engine::Behaviour> highlight;
  engine::Ref<engine::Behaviour> normal;
  engine::Ref<engine::Button> button;

  static const engine::FieldTable<CharacterCell> fields;
};

}  // namespace game
