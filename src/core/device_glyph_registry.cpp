/*
 * Passes a change of input device to the listed widgets. Awake publishes the registry in
 * GameState, widgets add and remove themselves, and SetDeviceName stores the new name before
 * telling anyone.
 */
#include "src/core/device_glyph_registry.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"

namespace game {

// Empty, so neither the widget list nor the device name is read from content.
const engine::FieldTable<DeviceGlyphRegistry> DeviceGlyphRegistry::fields{};
ENGINE_COMPONENT(DeviceGlyphRegistry);

void DeviceGlyphRegistry::Awake() { GameState::glyph_registry = engine::Ref<DeviceGlyphRegistry>(this); }

void DeviceGlyphRegistry::Add(engine::Ref<engine::Behaviour> widget) { widgets.push_back(widget); }

void DeviceGlyphRegistry::Remove(engine::Ref<engine::Behaviour> widget) {
  const auto at = std::find(widgets.begin(), widgets.end(), widget);
  if (at != widgets.end()) widgets.erase(at);
}

void DeviceGlyphRegistry::SetDeviceName(std::string_view name) {
  // Because the name is stored before the widgets are told, a widget that sets the same name again
  // returns here instead of looping.
  if (currentDevice && *currentDevice == name) return;
  currentDevice = std::string(name);
  GameState::input_scheme_name = *currentDevice;
  // A widget may join or leave while it is told: the list as it stood is told.
  const std::string device = *currentDevice;
  const auto snapshot = widgets;
  for (const auto& w : snapshot) {
    // Skips references that no longer lead to a live widget.
    if (!w) continue;
    if (auto* target = dynamic_cast<DeviceGlyphWidget*>(w.get())) target->ApplyDevice(device);
  }
}

}  // namespace game
