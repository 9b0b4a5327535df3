#pragma once
// The quick settings of the character page (least member the main menu calls; the panel's own
// Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class QuickSettingsPanel : public engine::Behaviour {
 public:
  void Refresh();

  static const engine::FieldTable<QuickSettingsPanel> fields;
};

}  // namespace game
