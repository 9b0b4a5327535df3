#pragma once
// Prompts that show the key or button of the device in hand. Each registers with the scene's
// DeviceGlyphRegistry while enabled and redraws on every device change: DeviceGlyphSwitch shows one
// of four prepared objects, DeviceGlyphText writes a text and shows one of two objects, and
// DeviceKeyText writes a text, falling back to the HUD's current interact binding for keyboard and
// mouse.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "src/core/device_glyph_registry.h"

namespace game {

// The life cycle the three widgets share: enable and start add the widget to the registry and draw
// the current device, disable and destroy remove it once each.
class DeviceGlyphBehaviour : public engine::Behaviour, public DeviceGlyphWidget {
 public:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Reads the current device name and applies it.
  virtual void ApplyCurrentDevice();

  // The device family of a name: 1 to 3 for the gamepad families' member names (exactly), 0 for
  // any other name.
  static int DeviceTypeOf(const std::string& name);
  // The name the player's input state keeps, else the menu's scheme watcher's, else `fallback`.
  static std::string PlayerOrMenuDevice(const std::string& fallback);

 protected:
  virtual std::string CurrentDeviceName() const;

 private:
  void AddToRegistry();
  void LeaveRegistry();
};

class DeviceGlyphSwitch : public DeviceGlyphBehaviour {
 public:
  bool switchEnabled = true;  // false: device changes leave the objects as they are
  engine::Ref<engine::GameObject> typeOneObject;
  engine::Ref<engine::GameObject> typeTwoObject;
  engine::Ref<engine::GameObject> typeThreeObject;  // optional
  engine::Ref<engine::GameObject> otherObject;      // optional

  void ApplyDevice(const std::string& device_name) override;
  static const engine::FieldTable<DeviceGlyphSwitch> fields;
};

class DeviceGlyphText : public DeviceGlyphBehaviour {
 public:
  engine::Ref<engine::TMP_Text> label;
  engine::Ref<engine::GameObject> gamepadObject;  // shown for the three gamepad families
  engine::Ref<engine::GameObject> otherObject;    // shown for any other device
  std::string typeOneText;
  std::string typeTwoText;
  std::string typeThreeText;
  std::string otherText;

  void ApplyDevice(const std::string& device_name) override;
  static const engine::FieldTable<DeviceGlyphText> fields;

 protected:
  // A Steam Deck without a player or menu counts as the first gamepad family.
  std::string CurrentDeviceName() const override;
};

class DeviceKeyText : public DeviceGlyphBehaviour {
 public:
  engine::Ref<engine::TMP_Text> label;
  engine::Ref<engine::GameObject> otherObject;     // optional, shown only for other devices
  engine::Ref<engine::Behaviour> otherBehaviour;   // optional, enabled only for other devices
  std::string typeOneText;
  std::string typeTwoText;
  std::string typeThreeText;
  std::string otherText;

  void ApplyDevice(const std::string& device_name) override;
  // Only the label follows the current device (the menu's wins over the player's): its objects
  // wait for a change, and without a player a keyboard shows otherText here alone.
  void ApplyCurrentDevice() override;
  static const engine::FieldTable<DeviceKeyText> fields;

 private:
  void SetGamepadLabel(int type);
};

}  // namespace game
