#pragma once
// The variant-B stat upgrade shop and its detail view. So far they hold only what the main menu
// calls.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class StatUpgradeDetails : public engine::Behaviour {
 public:
  // Buys (true) or refunds (false) one level of the stat shown.
  void ChangeLevel(bool up);

  static const engine::FieldTable<StatUpgradeDetails> fields;
};

class StatUpgradeShop : public engine::Behaviour {
 public:
  engine::Ref<StatUpgradeDetails> details;

  static const engine::FieldTable<StatUpgradeShop> fields;
};

}  // namespace game
