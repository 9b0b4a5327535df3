#pragma once
// One cell of the collection grids and of the constellation panel. Least form: the toggle the
// stage select screen's navigation reaches; the cell's own looks come with the collection screens.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/toggle.h"

namespace game {

class CollectionCell : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  static const engine::FieldTable<CollectionCell> fields;
};

}  // namespace game
