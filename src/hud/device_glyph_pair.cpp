/*
 * Switches a button between its normal and selected look. Selection goes through Refresh, which
 * asks the menu and then the player whether a gamepad counts as in use, and only then applies the
 * selected look. Deselecting, enabling and disabling skip that question and apply the normal look
 * directly.
 */
#include "src/hud/device_glyph_pair.h"

#include "engine/core/component_registry.h"
#include "engine/input/input_device.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"

namespace game {

ENGINE_COMPONENT(DeviceGlyphPair);

const engine::FieldTable<DeviceGlyphPair> DeviceGlyphPair::fields{
    {"imageA", &DeviceGlyphPair::imageA},
    {"imageB", &DeviceGlyphPair::imageB},
    {"graphicA", &DeviceGlyphPair::graphicA},
    {"graphicB", &DeviceGlyphPair::graphicB},
    {"selectedSpriteA", &DeviceGlyphPair::selectedSpriteA},
    {"selectedSpriteB", &DeviceGlyphPair::selectedSpriteB},
    {"normalSpriteA", &DeviceGlyphPair::normalSpriteA},
    {"normalSpriteB", &DeviceGlyphPair::normalSpriteB},
    {"selectedColorA", &DeviceGlyphPair::selectedColorA},
    {"normalColorA", &DeviceGlyphPair::normalColorA},
    {"selectedColorB", &DeviceGlyphPair::selectedColorB},
    {"normalColorB", &DeviceGlyphPair::normalColorB},
};

namespace {

// A gamepad is present, whichever scheme is active.
bool GamepadConnected() { return static_cast<bool>(engine::Gamepad::current()); }

// Without a main menu the answer is false, whatever is plugged in. With one, a connected gamepad
// is enough even if the watcher reports another scheme.
bool MenuUsesGamepad() {
  if (GameHooks::main_menu_present == nullptr || !GameHooks::main_menu_present()) return false;
  engine::Ref<InputSchemeWatcher> watcher;
  if (GameHooks::menu_scheme_watcher != nullptr) watcher = GameHooks::menu_scheme_watcher().As<InputSchemeWatcher>();
  return (watcher && watcher->IsGamepadScheme()) || GamepadConnected();
}

bool PlayerUsesGamepad() {
  const PlayerScreens* player = CurrentPlayerScreens();
  if (player == nullptr) return false;
  return (player->input && player->input->IsGamepadScheme()) || GamepadConnected();
}

}  // namespace

// The sprites of the requested state pick the rule, so both states need the same slots filled for
// one look to undo the other. With both sprites but only imageA set, the first test fails and the
// second changes imageA alone.
void DeviceGlyphPair::ApplyLook(bool selected, bool with_graphic_b) {
  const engine::Ref<engine::Sprite>& sprite_a = selected ? selectedSpriteA : normalSpriteA;
  const engine::Ref<engine::Sprite>& sprite_b = selected ? selectedSpriteB : normalSpriteB;
  if (sprite_a && sprite_b && imageA && imageB) {
    imageA->set_sprite(sprite_a);
    imageB->set_sprite(sprite_b);
  } else if (sprite_a && imageA) {
    imageA->set_sprite(sprite_a);
  } else if (graphicA) {
    graphicA->set_color(selected ? selectedColorA : normalColorA);
  } else if (with_graphic_b && graphicB) {
    graphicB->set_color(selected ? selectedColorB : normalColorB);
  }
}

void DeviceGlyphPair::Refresh() {
  // When both checks hold, the second call repeats the same look; when neither does, the current
  // look stays.
  if (MenuUsesGamepad()) ApplyLook(true, true);
  if (PlayerUsesGamepad()) ApplyLook(true, true);
}

void DeviceGlyphPair::OnSelect(engine::BaseEventData&) { Refresh(); }

void DeviceGlyphPair::OnDeselect(engine::BaseEventData&) { ApplyLook(false, true); }

// Passing false keeps graphicB out of it: a widget with only graphicB keeps its colour until it is
// selected or deselected.
void DeviceGlyphPair::OnEnable() { ApplyLook(false, false); }

void DeviceGlyphPair::OnDisable() { ApplyLook(false, false); }

}  // namespace game
