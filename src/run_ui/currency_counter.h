#pragma once
// A currency read-out (the selected character's currency in the menus). Least form: the refresh
// the run-choice screens call; what it shows comes with the counter's own work.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class CurrencyCounter : public engine::Behaviour {
 public:
  void Refresh();
  static const engine::FieldTable<CurrencyCounter> fields;
};

}  // namespace game
