#pragma once
// Keeps everything that shows device-dependent prompts and tells each of them when the player's
// input device family changes. Reached through GameState.glyph_registry.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

// Implemented by behaviours that redraw when the device family changes.
class DeviceGlyphWidget {
 public:
  virtual ~DeviceGlyphWidget() = default;
  // `device_name` is an InputDeviceType member name, or any other name (another device).
  virtual void ApplyDevice(const std::string& device_name) = 0;
};

class DeviceGlyphRegistry : public engine::Behaviour {
 public:
  // Behaviours implementing DeviceGlyphWidget; one enabled after the registry woke is listed twice
  // (its enable and its start both add it) and hears each change twice.
  std::vector<engine::Ref<engine::Behaviour>> widgets;
  std::optional<std::string> currentDevice;  // none until the first name is applied

  void Awake() override;
  void Add(engine::Ref<engine::Behaviour> widget);
  // Removes the first occurrence.
  void Remove(engine::Ref<engine::Behaviour> widget);
  // Stores a changed name (also into GameState.input_scheme_name) and tells every live widget, in
  // list order; the name in force again does nothing.
  void SetDeviceName(std::string_view name);

  static const engine::FieldTable<DeviceGlyphRegistry> fields;
};

}  // namespace game
