/*
 * Draws key and button prompts for the device in use. A device name comes in either from the
 * widget's own lookup, on enable and start, or as the argument of ApplyDevice. DeviceTypeOf turns
 * it into a number from 0 to 3, and each widget uses that number to choose its text or the objects
 * to show. The base class handles registration and the first drawing, and the widgets override
 * only how a name is found or applied.
 */
#include "src/hud/device_glyph_widgets.h"

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/enum_info.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/input_device_type.h"
#include "src/core/platform_service.h"
#include "src/hud/game_hud.h"
#include "src/scene/input_scheme_watcher.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_screens.h"

namespace game {

const engine::FieldTable<DeviceGlyphSwitch> DeviceGlyphSwitch::fields{
    {"switchEnabled", &DeviceGlyphSwitch::switchEnabled}, {"typeOneObject", &DeviceGlyphSwitch::typeOneObject},
    {"typeTwoObject", &DeviceGlyphSwitch::typeTwoObject}, {"typeThreeObject", &DeviceGlyphSwitch::typeThreeObject},
    {"otherObject", &DeviceGlyphSwitch::otherObject}};
ENGINE_COMPONENT(DeviceGlyphSwitch);

const engine::FieldTable<DeviceGlyphText> DeviceGlyphText::fields{
    {"label", &DeviceGlyphText::label},           {"gamepadObject", &DeviceGlyphText::gamepadObject},
    {"otherObject", &DeviceGlyphText::otherObject}, {"typeOneText", &DeviceGlyphText::typeOneText},
    {"typeTwoText", &DeviceGlyphText::typeTwoText}, {"typeThreeText", &DeviceGlyphText::typeThreeText},
    {"otherText", &DeviceGlyphText::otherText}};
ENGINE_COMPONENT(DeviceGlyphText);

const engine::FieldTable<DeviceKeyText> DeviceKeyText::fields{
    {"label", &DeviceKeyText::label},
    {"otherObject", &DeviceKeyText::otherObject},
    {"otherBehaviour", &DeviceKeyText::otherBehaviour},
    {"typeOneText", &DeviceKeyText::typeOneText},
    {"typeTwoText", &DeviceKeyText::typeTwoText},
    {"typeThreeText", &DeviceKeyText::typeThreeText},
    {"otherText", &DeviceKeyText::otherText}};
ENGINE_COMPONENT(DeviceKeyText);

namespace {

std::string NameOf(InputDeviceType type) { return std::string(engine::EnumInfo<InputDeviceType>::Name(type)); }

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

void SetLabel(const engine::Ref<engine::TMP_Text>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Points into the watcher's own string, so copy it before the watcher can go away. Null means
// there is no hook or no watcher of this type.
const std::string* MenuDevice() {
  if (GameHooks::menu_scheme_watcher == nullptr) return nullptr;
  const auto watcher = GameHooks::menu_scheme_watcher().As<InputSchemeWatcher>();
  return watcher ? &watcher->device_name : nullptr;
}

// Null when there is no current player or the player has no input state; otherwise the pointer
// lasts only as long as that input state.
const std::string* PlayerDevice() {
  const PlayerScreens* player = CurrentPlayerScreens();
  if (player == nullptr || !player->input) return nullptr;
  return &player->input->device_name;
}

}  // namespace

// --- The shared life cycle ---

int DeviceGlyphBehaviour::DeviceTypeOf(const std::string& name) {
  // The enumerator's own value is returned and later indexes arrays of four texts, so these three
  // members must keep the values 1 to 3.
  for (InputDeviceType t : {InputDeviceType::GamepadFamily1, InputDeviceType::GamepadFamily2, InputDeviceType::GamepadFamily3})
    if (name == engine::EnumInfo<InputDeviceType>::Name(t)) return static_cast<int>(t);
  return 0;
}

// A current player settles the matter: if it has no input state the fallback is returned and the
// menu is not asked. The menu's watcher counts only when there is no player.
std::string DeviceGlyphBehaviour::PlayerOrMenuDevice(const std::string& fallback) {
  if (CurrentPlayerScreens() != nullptr) {
    const std::string* d = PlayerDevice();
    return d != nullptr ? *d : fallback;
  }
  if (const std::string* d = MenuDevice()) return *d;
  return fallback;
}

std::string DeviceGlyphBehaviour::CurrentDeviceName() const {
  return PlayerOrMenuDevice(NameOf(InputDeviceType::KeyboardMouse));
}

void DeviceGlyphBehaviour::ApplyCurrentDevice() { ApplyDevice(CurrentDeviceName()); }

// Called on enable and again on start, because the registry may not be published yet at the first
// enable. If it was already there, Add receives the same widget twice.
void DeviceGlyphBehaviour::AddToRegistry() {
  if (DeviceGlyphRegistry* registry = GameState::glyph_registry.get())
    registry->Add(engine::Ref<engine::Behaviour>(this));
}

// Both disable and destroy lead here, so Remove can be asked for a widget that has already left.
void DeviceGlyphBehaviour::LeaveRegistry() {
  if (DeviceGlyphRegistry* registry = GameState::glyph_registry.get())
    registry->Remove(engine::Ref<engine::Behaviour>(this));
}

void DeviceGlyphBehaviour::OnEnable() {
  AddToRegistry();
  ApplyCurrentDevice();
}

// A missing registry is only logged: the widget still draws the current device, but it is not
// registered for later changes.
void DeviceGlyphBehaviour::Start() {
  if (!GameState::glyph_registry)
    engine::Debug::LogError("device glyph widget '" + game_object()->name() + "': the scene has no glyph registry");
  AddToRegistry();
  ApplyCurrentDevice();
}

void DeviceGlyphBehaviour::OnDisable() { LeaveRegistry(); }

void DeviceGlyphBehaviour::OnDestroy() { LeaveRegistry(); }

// --- DeviceGlyphSwitch ---

void DeviceGlyphSwitch::ApplyDevice(const std::string& device_name) {
  if (!switchEnabled) return;
  const int type = DeviceTypeOf(device_name);
  // The type has one value from 0 to 3, so one condition holds and the other objects are hidden. A
  // second-family name gives 2, which shows typeTwoObject alone; unset objects are skipped.
  Show(typeOneObject, type == 1);
  Show(typeTwoObject, type == 2);
  Show(typeThreeObject, type == 3);
  Show(otherObject, type == 0);
}

// --- DeviceGlyphText ---

std::string DeviceGlyphText::CurrentDeviceName() const {
  // The deck check only changes the fallback, so a device name from the player or the menu still
  // wins.
  const bool deck = GameState::platform_services && GameState::platform_services->IsSteamDeck();
  return PlayerOrMenuDevice(NameOf(deck ? InputDeviceType::GamepadFamily1 : InputDeviceType::KeyboardMouse));
}

void DeviceGlyphText::ApplyDevice(const std::string& device_name) {
  const int type = DeviceTypeOf(device_name);
  // The order must match the type numbers, with otherText at index 0; type 3 picks typeThreeText.
  const std::string* texts[] = {&otherText, &typeOneText, &typeTwoText, &typeThreeText};
  SetLabel(label, *texts[type]);
  Show(gamepadObject, type != 0);
  Show(otherObject, type == 0);
}

// --- DeviceKeyText ---

void DeviceKeyText::SetGamepadLabel(int type) {
  const std::string* texts[] = {&otherText, &typeOneText, &typeTwoText, &typeThreeText};
  SetLabel(label, *texts[type]);
}

// The menu is read last so that its name replaces the player's. If neither has one, the keyboard
// name stays, which gives type 0 and otherText.
void DeviceKeyText::ApplyCurrentDevice() {
  std::string name = NameOf(InputDeviceType::KeyboardMouse);
  if (const std::string* d = CurrentPlayerScreens() != nullptr ? PlayerDevice() : nullptr) name = *d;
  if (const std::string* d = MenuDevice()) name = *d;
  SetGamepadLabel(DeviceTypeOf(name));
}

// For type 0 without a current player the label keeps its text, yet the object and behaviour at
// the end are still switched.
void DeviceKeyText::ApplyDevice(const std::string& device_name) {
  const int type = DeviceTypeOf(device_name);
  if (type != 0) {
    SetGamepadLabel(type);
  } else if (PlayerScreens* player = CurrentPlayerScreens()) {
    // The interact key's display string as bound now, so a rebinding shows on the next switch.
    if (GameHud* hud = player->hud.get()) {
      // Must come before interactKeyString is read, so that the label copies the string as it
      // stands after the refresh.
      hud->RefreshInteractKeyLabel();
      SetLabel(label, hud->interactKeyString);
    } else {
      SetLabel(label, otherText);
    }
  }
  Show(otherObject, type == 0);
  if (otherBehaviour) otherBehaviour->set_enabled(type == 0);
}

}  // namespace game
