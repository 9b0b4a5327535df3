#pragma once
// Input actions: maps of named actions bound to control paths, grouped into control schemes.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/object.h"
#include "engine/core/serialization.h"
#include "engine/input/input_control.h"
#include "engine/math/vector2.h"

namespace engine {

class InputAction;
class InputActionMap;
class InputActionAsset;
class InputDevice;
class RebindingOperation;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };
// Button: pressed at the press point; Value: follows the strongest control; PassThrough: every change.
enum class InputActionType { Value, Button, PassThrough };

enum class DisplayStringOptions : int {
  None = 0,
  DontOmitDevice = 2,           // append " [Keyboard]"
  DontIncludeInteractions = 4,  // leave out "Hold " and the like
  IgnoreBindingOverrides = 8,   // show the default path
};
constexpr DisplayStringOptions operator|(DisplayStringOptions a, DisplayStringOptions b) {
  return static_cast<DisplayStringOptions>(static_cast<int>(a) | static_cast<int>(b));
}

struct InputBinding {
  std::string id;
  std::string name;  // a composite part's role: "up", "down", "left", "right"
  std::string path;  // "<Keyboard>/space", or the composite's kind ("2DVector(mode=2)")
  std::string override_path;  // "" when not overridden
  std::string groups;         // control scheme groups, ';'-separated
  std::string interactions;
  std::string processors;
  std::string override_interactions;
  std::string override_processors;
  std::string action;  // the action's name
  bool is_composite = false;
  bool is_part_of_composite = false;

  const std::string& effective_path() const { return override_path.empty() ? path : override_path; }
  bool has_override() const { return !override_path.empty() || !override_interactions.empty() || !override_processors.empty(); }
};

struct InputControlScheme {
  struct DeviceRequirement {
    std::string layout;  // "Keyboard", "Gamepad", "DualShockGamepad"
    bool optional = false;
  };
  std::string name;
  std::string binding_group;
  std::vector<DeviceRequirement> device_layouts;
};

// The controls one binding reaches right now (an internal cache of the action).
struct ResolvedBinding {
  int index = 0;
  std::vector<InputControl*> controls;  // a plain binding's controls
  struct Part {
    std::string name;
    std::vector<InputControl*> controls;
  };
  std::vector<Part> parts;  // a composite's parts
  int mode = 0;             // composite mode: 0 digital normalized, 1 digital, 2 analog
};

// What a callback sees: the phase, the action and the control that caused it.
class CallbackContext {
 public:
  InputActionPhase phase() const { return phase_; }
  Ref<InputAction> action() const { return action_; }
  Ref<InputControl> control() const { return control_; }
  template <class T>
  T ReadValue() const;
  // True while actuated at or beyond the press point; false in the canceled phase.
  bool ReadValueAsButton() const;

  CallbackContext(InputActionPhase phase, Ref<InputAction> action, Ref<InputControl> control, float value, Vector2 vector)
      : phase_(phase), action_(action), control_(control), value_(value), vector_(vector) {}

 private:
  InputActionPhase phase_;
  Ref<InputAction> action_;
  Ref<InputControl> control_;
  float value_;
  Vector2 vector_;
};
template <> float CallbackContext::ReadValue<float>() const;
template <> Vector2 CallbackContext::ReadValue<Vector2>() const;

class InputAction : public Object {
 public:
  InputActionPhase phase() const { return phase_; }
  InputActionType type() const { return type_; }
  // "Button", "Vector2", "Axis" or "" (what a rebinding may pick).
  const std::string& expected_control_type() const { return expected_control_type_; }
  const std::string& id() const { return id_; }
  bool enabled() const { return phase_ != InputActionPhase::Disabled; }
  // Performed during the last input update.
  bool triggered() const;
  void Enable();
  void Disable();
  Ref<InputActionMap> action_map() const { return map_; }
  std::span<const InputBinding> bindings() const { return bindings_; }

  // The current value: a 2D value read as float is its length, a float read as 2D is (v, 0).
  template <class T>
  T ReadValue() const;
  bool IsPressed() const;
  bool WasPressedThisFrame() const;
  bool WasReleasedThisFrame() const;

  Event<CallbackContext&>& started() { return started_; }
  Event<CallbackContext&>& performed() { return performed_; }
  Event<CallbackContext&>& canceled() { return canceled_; }

  // Names of the binding's control(s) from the control-name table; a composite joins its parts with '/'.
  std::string GetBindingDisplayString(int binding_index, DisplayStringOptions options = DisplayStringOptions::None) const;
  // Overrides the path of the binding (index into bindings()); an empty path removes the override.
  void ApplyBindingOverride(int binding_index, std::string path);
  // Starts listening for the control that becomes the binding's override (see RebindingOperation).
  RebindingOperation& PerformInteractiveRebinding(int binding_index);

  InputAction(std::string name, InputActionType type, std::string expected_control_type, std::string id);
  ~InputAction() override;

 private:
  friend struct InputStateAccess;
  friend class InputActionMap;
  InputActionType type_;
  std::string expected_control_type_;
  std::string id_;
  Ref<InputActionMap> map_;
  std::vector<InputBinding> bindings_;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  Event<CallbackContext&> started_, performed_, canceled_;
  // State between input updates.
  float value_ = 0;
  Vector2 vector_{};
  float magnitude_ = 0;
  bool pressed_ = false;
  uint64_t performed_update_ = 0;
  uint64_t press_update_ = 0;
  uint64_t release_update_ = 0;
  bool value_is_vector_ = false;
  bool needs_initial_check_ = false;
  Ref<InputControl> active_control_;
  uint64_t resolved_generation_ = 0;
  std::vector<ResolvedBinding> resolved_;
  // One bit per bound control of resolved_ (by the control's address): a control whose bit is clear
  // is surely not bound, so a state change of it is turned away without the walk over the bindings.
  uint64_t bound_bits_ = 0;
  std::unique_ptr<RebindingOperation> rebinding_;
};
template <> float InputAction::ReadValue<float>() const;
template <> Vector2 InputAction::ReadValue<Vector2>() const;

class InputActionMap : public Object {
 public:
  std::span<const Ref<InputAction>> actions() const { return actions_; }
  Ref<InputAction> FindAction(std::string_view name) const;
  Ref<InputActionAsset> asset() const { return asset_; }
  bool enabled() const;
  void Enable();
  void Disable();
  void RemoveAllBindingOverrides();

  explicit InputActionMap(std::string name);

 private:
  friend struct InputStateAccess;
  friend class InputAction;
  friend class InputActionAsset;
  Ref<InputActionAsset> asset_;
  std::vector<Ref<InputAction>> actions_;
};

class InputActionAsset : public Object {
 public:
  // Parses an action asset from its JSON text ({"name", "maps", "control_schemes"}, the "fields" of
  // a content asset file); null (and `error` set) when it is malformed.
  static Ref<InputActionAsset> FromJson(std::string_view json, std::string_view source_name, std::string* error = nullptr);

  std::span<const Ref<InputActionMap>> action_maps() const { return maps_; }
  Ref<InputActionMap> FindActionMap(std::string_view name) const;
  // "Action" (first map holding it), "Map/Action", or an action's id (also as "{id}"); null when absent.
  Ref<InputAction> FindAction(std::string_view name_or_map_slash_name) const;
  std::span<const InputControlScheme> control_schemes() const { return schemes_; }
  // {"bindings":[...]} of every overridden binding; "" when nothing is overridden.
  std::string SaveBindingOverridesAsJson() const;
  // Applies a saved override text. Text that does not parse: false, nothing changes. Entries for
  // unknown actions or bindings are skipped with a warning.
  bool LoadBindingOverridesFromJson(std::string_view json, bool remove_existing = true);
  void RemoveAllBindingOverrides();
  void Enable();
  void Disable();

  // Restricts the bindings to one scheme's group ("" = all) and to these devices (empty = all).
  void set_binding_mask(std::string group);
  const std::string& binding_mask() const { return binding_mask_; }
  void set_devices(std::vector<Ref<InputDevice>> devices);
  std::span<const Ref<InputDevice>> devices() const { return devices_; }

  InputActionAsset() = default;

 private:
  friend struct InputStateAccess;
  std::vector<Ref<InputActionMap>> maps_;
  std::vector<InputControlScheme> schemes_;
  std::string binding_mask_;
  std::vector<Ref<InputDevice>> devices_;
};

// A content reference to one action of an asset: {"asset": {"asset": "input/x"}, "action": "Map/Action"}.
class InputActionReference : public Object, public ISerializationCallbackReceiver {
 public:
  Ref<InputAction> action() const { return action_; }
  void set_action(Ref<InputAction> action) { action_ = action; }

  void OnBeforeSerialize() override {}
  // Finds the named action once the asset reference is set; a missing one logs an error.
  void OnAfterDeserialize() override;

 private:
  Ref<InputActionAsset> asset_;
  std::string action_name_;
  Ref<InputAction> action_;

 public:
  static const FieldTable<InputActionReference> fields;
};

// Interactive rebinding: the next actuated control that is not excluded becomes the override.
class RebindingOperation {
 public:
  // Controls under this path are ignored ("<Mouse>", "<Keyboard>/escape").
  RebindingOperation& WithControlsExcluding(std::string path);
  // Actuating a control under this path cancels the operation.
  RebindingOperation& WithCancelingThrough(std::string path);
  RebindingOperation& OnComplete(std::function<void(RebindingOperation&)> callback);
  RebindingOperation& OnCancel(std::function<void(RebindingOperation&)> callback);
  RebindingOperation& Start();
  void Cancel();

  bool started() const { return started_; }
  bool completed() const { return completed_; }
  bool canceled() const { return canceled_; }
  Ref<InputAction> action() const { return action_; }
  int binding_index() const { return binding_index_; }
  // The control picked (valid once completed).
  Ref<InputControl> selected_control() const { return selected_; }

  RebindingOperation(Ref<InputAction> action, int binding_index) : action_(action), binding_index_(binding_index) {}
  ~RebindingOperation();
  RebindingOperation(const RebindingOperation&) = delete;
  RebindingOperation& operator=(const RebindingOperation&) = delete;

 private:
  friend struct InputStateAccess;
  Ref<InputAction> action_;
  int binding_index_;
  std::vector<std::string> excluded_;
  std::vector<std::string> cancel_paths_;
  std::function<void(RebindingOperation&)> on_complete_, on_cancel_;
  Ref<InputControl> selected_;
  bool started_ = false;
  bool completed_ = false;
  bool canceled_ = false;
};

}  // namespace engine
