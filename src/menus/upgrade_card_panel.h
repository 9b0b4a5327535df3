#pragma once
// A character's upgrade card tree. Least form: the refresh the selection panel calls; the tree
// itself comes with its own work.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class UpgradeCardPanel : public engine::Behaviour {
 public:
  // Refreshes the cards (reset: the tree's reset mode).
  void Refresh(bool reset);
  static const engine::FieldTable<UpgradeCardPanel> fields;
};

}  // namespace game
