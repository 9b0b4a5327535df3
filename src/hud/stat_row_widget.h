#pragma once
// One row of an item card: a label, a value and an optional hover text.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class StatRowWidget : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> label_text;
  engine::Ref<engine::TMP_Text> value_text;
  std::string tooltip;
  bool has_tooltip = false;

  static const engine::FieldTable<StatRowWidget> fields;
};

}  // namespace game
