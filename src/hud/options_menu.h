#pragma once
// The settings screen. The main menu and the in-run HUD each hold one, so it lives beside the HUD.
// Only the members its callers use are here so far; the settings pages join this class.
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
