#pragma once
// The count badge of an item card: a text and a second object shown with it.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class CountBadge : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> text;
  bool shown = false;
  engine::Ref<engine::GameObject> second_object;

  static const engine::FieldTable<CountBadge> fields;
};

}  // namespace game
