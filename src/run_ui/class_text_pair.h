#pragma once
// The texts of one weapon class on an item card: its title and its bonus lines; the pair's object
// is shown or hidden as a whole.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class ClassTextPair : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> bonus_text;

  static const engine::FieldTable<ClassTextPair> fields;
};

}  // namespace game
