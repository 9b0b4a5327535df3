#pragma once
// Keeps everything that shows device-dependent prompts and tells each of them when the player's
// input device family changes. Reached through GameState.glyph_registry.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

// Implemented by behaviours that redraw when the device family changes.
class DeviceGlyphListener {
 public:
  virtual ~DeviceGlyphListener() = default;
  virtual void OnDeviceChanged(const std::string& device_name) = 0;
};

class DeviceGlyphRegistry : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Behaviour>> listeners;
  std::string device_name;

  void Awake() override;
  // Appends a listener (a behaviour implementing DeviceGlyphListener).
  void Add(engine::Ref<engine::Behaviour> listener);
  // Stores a changed name (also into GameState.input_scheme_name) and tells every live listener,
  // in list order.
  void SetDeviceName(std::string_view name);
};

}  // namespace game
