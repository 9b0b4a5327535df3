#pragma once
// The settings menu (least members the main menu calls; the settings menu's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class OptionsMenu : public engine::Behaviour {
 public:
  // Shows or hides the HUD information that the stored option asks for.
  void ApplyHudInfoOption();
  // Sets every control from the stored options.
  void RefreshControls();
  // Puts the options of the open settings page back to their defaults.
  void RestorePageDefaults();

  static const engine::FieldTable<OptionsMenu> fields;
};

}  // namespace game
