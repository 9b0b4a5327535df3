#pragma once
// PlayerInput: one player's actions, paired devices and current control scheme.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/enum_info.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/input/input_action.h"
#include "engine/input/input_device.h"

namespace engine {

enum class PlayerNotifications { SendMessages, InvokeUnityEvents, InvokeCSharpEvents };
ENGINE_ENUM(PlayerNotifications, SendMessages, InvokeUnityEvents, InvokeCSharpEvents);

// The value handed to an On<Action> message.
class InputValue {
 public:
  template <class T>
  T Get() const;
  // True while the action is actuated at or beyond the press point.
  bool is_pressed() const { return magnitude_ >= ButtonControl::kPressPoint; }

  InputValue() = default;
  InputValue(float value, Vector2 vector, float magnitude) : value_(value), vector_(vector), magnitude_(magnitude) {}

 private:
  float value_ = 0;
  Vector2 vector_{};
  float magnitude_ = 0;
};
template <> float InputValue::Get<float>() const;
template <> Vector2 InputValue::Get<Vector2>() const;
template <> bool InputValue::Get<bool>() const;

// Carries an InputValue through a by-name call (the call's argument is an object).
class InputValueMessage : public Object {
 public:
  InputValue value;
};

namespace detail {
// Lets a message handler take an InputValue: void OnMove(InputValue value).
template <>
struct MessageArgConverter<InputValue> {
  static bool From(const MessageArg& arg, InputValue& out, std::string& error) {
    if (const Ref<Object>* r = std::get_if<Ref<Object>>(&arg)) {
      if (Ref<InputValueMessage> m = r->As<InputValueMessage>()) {
        out = m->value;
        return true;
      }
    }
    error = "the message takes an input value";
    return false;
  }
};
}  // namespace detail

class PlayerInput : public Behaviour {
 public:
  Ref<InputActionAsset> actions() const { return actions_; }
  // Replaces the asset; while enabled, the old one is disabled and the new one paired and enabled.
  void set_actions(Ref<InputActionAsset> asset);
  const std::string& current_control_scheme() const { return current_scheme_; }
  std::span<const Ref<InputDevice>> devices() const { return devices_; }
  // Pairs exactly these devices under the first scheme they fit (the most specific layouts win);
  // false, and nothing changes, when none fits.
  bool SwitchCurrentControlScheme(std::span<const Ref<InputDevice>> devices);
  bool SwitchCurrentControlScheme(std::string_view scheme, std::span<const Ref<InputDevice>> devices);
  bool never_auto_switch_control_schemes() const { return never_auto_switch_; }
  void set_never_auto_switch_control_schemes(bool v) { never_auto_switch_ = v; }
  PlayerNotifications notification_behavior() const { return notification_behavior_; }
  void set_notification_behavior(PlayerNotifications n) { notification_behavior_ = n; }
  // The map enabled with the player ("" = every map).
  const std::string& default_action_map() const { return default_action_map_; }
  void set_default_action_map(std::string name) { default_action_map_ = std::move(name); }
  const std::string& default_control_scheme() const { return default_control_scheme_; }
  void set_default_control_scheme(std::string name) { default_control_scheme_ = std::move(name); }

  // Every action phase (InvokeCSharpEvents mode).
  Event<CallbackContext&>& on_action_triggered() { return on_action_triggered_; }
  Event<PlayerInput&>& on_controls_changed() { return on_controls_changed_; }
  Event<PlayerInput&>& on_device_lost() { return on_device_lost_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend struct InputStateAccess;
  friend void SendInputMessage(PlayerInput& player, const std::string& message, const InputValue& value);
  // Content fields.
  Ref<InputActionAsset> actions_;
  std::string default_control_scheme_;
  std::string default_action_map_;
  PlayerNotifications notification_behavior_ = PlayerNotifications::SendMessages;
  bool never_auto_switch_ = false;

 public:
  static const FieldTable<PlayerInput> fields;

 private:
  void Pair(const InputControlScheme& scheme, std::vector<Ref<InputDevice>> devices);
  void Activate();
  void Deactivate();
  bool active_ = false;
  std::string current_scheme_;
  std::vector<Ref<InputDevice>> devices_;
  Ref<InputValueMessage> message_;  // reused for every On<Action> call
  Event<CallbackContext&> on_action_triggered_;
  Event<PlayerInput&> on_controls_changed_, on_device_lost_;
};

}  // namespace engine
