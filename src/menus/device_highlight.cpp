/*
 * Tints a control for the input device in use, and returns key bindings to their defaults. The
 * highlight works out its colour on enable and on every update from the menu's input watcher, the
 * player's input state and the connected gamepad, then writes it into the target's colour block.
 * The reset button clears the overrides in memory, deletes the stored copy and then has the rows
 * redrawn.
 */
#include "src/menus/device_highlight.h"

#include "engine/app/player_prefs.h"
#include "engine/core/component_registry.h"
#include "engine/input/input_device.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/menus/main_menu.h"
#include "src/menus/rebind_row.h"
#include "src/player/input_binding_store.h"
#include "src/player/player_controller.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"

namespace game {

const engine::FieldTable<DeviceHighlight> DeviceHighlight::fields{
    {"localise_on_start", &DeviceHighlight::localise_on_start},
    {"gamepad_colour", &DeviceHighlight::gamepad_colour},
    {"pointer_colour", &DeviceHighlight::pointer_colour},
    {"target", &DeviceHighlight::target},
    {"text", &DeviceHighlight::text}};
ENGINE_COMPONENT(DeviceHighlight);

const engine::FieldTable<BindingsResetButton> BindingsResetButton::fields{{"actions", &BindingsResetButton::actions}};
const engine::MessageTable<BindingsResetButton> BindingsResetButton::messages{
    {"ResetBindings", &BindingsResetButton::ResetBindings}};
ENGINE_COMPONENT(BindingsResetButton);

void DeviceHighlight::OnEnable() {
  RefreshColour();
  LocaliseOnce();
}

void DeviceHighlight::SetSelectedColour(bool gamepad) {
  if (!target) return;
  engine::ColorBlock colours = target->colors();
  colours.selected_color = gamepad ? gamepad_colour : pointer_colour;
  target->set_colors(colours);
}

void DeviceHighlight::RefreshColour() {
  const bool gamepad_connected = static_cast<bool>(engine::Gamepad::current());
  if (const MainMenu* menu = GameState::main_menu.get())
    SetSelectedColour((menu->input_watcher && menu->input_watcher->IsGamepadScheme()) || gamepad_connected);
  // With a menu and a player both present, this later call decides; with neither, the colour stays
  // as it was. A connected gamepad counts even while another scheme is active.
  if (const PlayerController* player = PlayerController::Current())
    SetSelectedColour((player->input && player->input->IsGamepadScheme()) || gamepad_connected);
}

void DeviceHighlight::LocaliseOnce() {
  if (!localise_on_start) return;
  // Cleared because the text holds the translation afterwards, which would not serve as the key a
  // second time.
  localise_on_start = false;
  if (text) Localization::SetText(text, text->text());
}

void BindingsResetButton::ResetBindings() {
  if (!actions) return;
  for (const engine::Ref<engine::InputActionMap>& map : actions->action_maps())
    if (map) map->RemoveAllBindingOverrides();
  // The saved overrides must go as well, or they would outlast the reset in the preferences.
  engine::PlayerPrefs::DeleteKey(InputBindingStore::CurrentKey());
  // The rows show the keys now bound, not the ones just removed.
  RebindRow::RefreshLabels(actions);
}

}  // namespace game
