#pragma once
// The quick settings of the character page. So far it holds only the refresh the main menu calls.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class QuickSettingsPanel : public engine::Behaviour {
 public:
  void Refresh();

  static const engine::FieldTable<QuickSettingsPanel> fields;
};

}  // namespace game
