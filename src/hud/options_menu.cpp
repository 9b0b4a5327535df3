#include "src/hud/options_menu.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<OptionsMenu> OptionsMenu::fields{};
ENGINE_COMPONENT(OptionsMenu);

// The settings pages and their controls come with the settings menu; until then there is nothing
// to apply, refresh or reset.
void OptionsMenu::ApplyHudInfoOption() {}
void OptionsMenu::RefreshControls() {}
void OptionsMenu::RestorePageDefaults() {}

}  // namespace game
