#pragma once
// The weapon detail panel (least members the main menu calls; the panel's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class ItemDetailPanel : public engine::Behaviour {
 public:
  // Shows the next (+1) or previous (-1) level of the weapon.
  void ChangeLevel(int delta);

  static const engine::FieldTable<ItemDetailPanel> fields;
};

}  // namespace game
