#include "src/core/device_glyph_registry.h"

#include "src/core/game_state.h"

namespace game {

void DeviceGlyphRegistry::Awake() { GameState::glyph_registry = engine::Ref<DeviceGlyphRegistry>(this); }

void DeviceGlyphRegistry::Add(engine::Ref<engine::Behaviour> listener) { listeners.push_back(listener); }

void DeviceGlyphRegistry::SetDeviceName(std::string_view name) {
  if (name == device_name) return;
  device_name = std::string(name);
  GameState::input_scheme_name = device_name;
  // A listener may add listeners while it is told; those hear from the next change on.
  const auto snapshot = listeners;
  for (const auto& l : snapshot) {
    if (!l) continue;
    if (auto* target = dynamic_cast<DeviceGlyphListener*>(l.get())) target->OnDeviceChanged(device_name);
  }
}

}  // namespace game
