#pragma once
// The quick settings beside the character page. Least form: the refresh the selection panel
// calls; the panel itself comes with its own work.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class QuickSettingsPanel : public engine::Behaviour {
 public:
  void Refresh();
  static const engine::FieldTable<QuickSettingsPanel> fields;
};

}  // namespace game
