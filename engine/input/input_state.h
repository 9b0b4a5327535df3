#pragma once
// Engine-internal state of the input module (one set per runtime).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/event.h"
#include "engine/input/input_action.h"
#include "engine/input/input_device.h"
#include "engine/input/player_input.h"

namespace engine {

// A queued change, applied in the input update.
struct InputEvent {
  enum class Kind { Value, Vector, MouseMove, MouseScroll, AddDevice, RemoveDevice } kind;
  Ref<InputControl> control;
  Ref<InputDevice> device;
  float value = 0;
  Vector2 vector{};
};

// Display names of one layout's controls, from content/input/control_names.json.
struct LayoutNames {
  std::string base;          // parent layout ("Gamepad" for a gamepad family)
  std::string display_name;  // "Keyboard", "Xbox Controller"
  std::map<std::string, std::string> controls;
};

// A named axis of the older Input API.
struct AxisDefinition {
  std::string path;
  float scale = 1;
};

struct InputState {
  // Room for an update's queued changes, made with the state: a driven player queues several a
  // frame, and the queue trades its storage with spare_events at each update.
  static constexpr std::size_t kQueueRoom = 64;
  InputState() {
    queue.reserve(kQueueRoom);
    spare_events.reserve(kQueueRoom);
  }

  std::vector<Ref<InputDevice>> devices;
  std::vector<InputEvent> queue;
  uint64_t update = 0;
  uint64_t resolution_generation = 1;
  Ref<Keyboard> keyboard;
  Ref<Mouse> mouse;
  Ref<Gamepad> gamepad;
  std::vector<Ref<InputAction>> enabled_actions;
  std::vector<Ref<PlayerInput>> players;
  std::vector<RebindingOperation*> rebinds;
  std::map<std::string, int> layout_counts;
  std::map<std::string, LayoutNames> layouts;
  std::map<std::string, AxisDefinition> axes;
  Event<Ref<InputDevice>, InputDeviceChange> on_device_change;
  // Storage of the update's snapshots, kept between updates so that an update allocates nothing
  // once warm (an update running inside another's callbacks makes its own).
  std::vector<InputEvent> spare_events;
  std::vector<Ref<InputDevice>> spare_devices;
  std::vector<Ref<InputAction>> spare_actions;
};

InputState& GetInputState();
void InputLogError(std::string_view message);
void InputLogWarning(std::string_view message);

// A parsed control path: "<Layout>/a/b" or "/Device/a/b"; `control` may be empty ("<Mouse>").
struct ControlPath {
  std::string layout;  // without the brackets; empty for a device path
  std::string device;  // device path name ("Keyboard", "Gamepad1"); empty for a layout path
  std::string control;
  bool valid = false;
};
ControlPath ParseControlPath(std::string_view path);
// True when the device's layout is `layout` or derives from it (case-insensitive).
bool LayoutMatches(std::string_view device_layout, std::string_view layout);
// 2 for the exact layout, 1 for a base layout, 0 for no match.
int LayoutMatchScore(std::string_view device_layout, std::string_view layout);
bool IsKnownLayout(std::string_view layout);
// The controls the path names on the given devices (all connected devices when empty).
std::vector<InputControl*> ResolvePath(std::string_view path, std::span<const Ref<InputDevice>> devices);
// True when the control is the path's control or lies under it ("<Mouse>" covers every mouse control).
bool PathCovers(std::string_view path, const InputControl& control);
// "<Layout>/control" of a control, with its device's layout.
std::string LayoutPathOf(const InputControl& control);
// Display name of a control path of a layout, from the table (walking base layouts).
std::string ControlDisplayName(std::string_view layout, std::string_view control_path);
std::string LayoutDisplayName(std::string_view layout);

// True when every processor of the list is known and well formed.
bool ValidProcessors(std::string_view processors);
// Mode of a composite path ("2DVector(mode=2)" -> 2); -1 when it is not a known composite.
int CompositeModeOf(std::string_view path);

namespace detail {
// Builds maps, actions and schemes of an empty asset from its JSON form; false with `error`
// (naming `source` and the object) when it is malformed.
bool FillInputActionAsset(Ref<InputActionAsset> asset, const nlohmann::json& doc, std::string_view source, std::string& error);
}  // namespace detail

// PlayerInput's SendMessages mode: "On<Action>" with the value, to the player's game object.
void SendInputMessage(PlayerInput& player, const std::string& message, const InputValue& value);

// Friend of the input classes: the update's access to their state.
struct InputStateAccess {
  static void SetDeviceOwner(InputControl& c, InputDevice* d) { c.device_ = d; }
  static InputControl& Raw(InputControl& c) { return c; }
  static void ApplyControlState(InputControl& control, float value, Vector2 vector, std::vector<InputControl*>& changed);
  static void EvaluateAction(InputAction& action, InputControl* changed);
  static void CancelAction(InputAction& action);
  static void OfferToRebinds(std::vector<InputControl*>& changed);
  static void AutoSwitch(InputControl& control);
  static void DeviceRemoved(InputDevice& device);
  static void NotifyPlayers(InputAction& action, CallbackContext& ctx, InputValue* message_value);
  static std::vector<InputControl*>& Children(InputControl& c) { return c.children_; }
  static void SetAdded(InputDevice& d, bool v) { d.added_ = v; }
  static void SetPath(InputDevice& d, std::string p) { d.path_ = std::move(p); }
  static void SetDescription(InputDevice& d, InputDeviceDescription desc) { d.description_ = std::move(desc); }
  static void ApplyDisplayNames(InputDevice& d);
  // The builders' access to private parts.
  static std::vector<InputControlScheme>& Schemes(InputActionAsset& a) { return a.schemes_; }
  static std::vector<Ref<InputActionMap>>& Maps(InputActionAsset& a) { return a.maps_; }
  static std::vector<Ref<InputAction>>& Actions(InputActionMap& m) { return m.actions_; }
  static void SetAsset(InputActionMap& m, Ref<InputActionAsset> a) { m.asset_ = a; }
  static void SetMap(InputAction& a, Ref<InputActionMap> m) { a.map_ = m; }
  static std::vector<InputBinding>& Bindings(InputAction& a) { return a.bindings_; }
  static bool& NeedsInitialCheck(InputAction& a) { return a.needs_initial_check_; }
  static void Reevaluate(InputActionAsset& asset);
};

}  // namespace engine
