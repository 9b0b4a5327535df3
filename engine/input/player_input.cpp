/*
 * Keeps each enabled player joined to a set of input devices and delivers action phases and device
 * changes to it. Activation puts the player in the shared `players` list, looks for a control
 * scheme whose required devices are connected, pairs them and enables the actions; deactivation
 * undoes this on the asset. The InputStateAccess functions walk that same list when an action
 * fires, when a device is used or when one is removed. Pairing goes through `Pair`, which narrows
 * the asset's bindings and devices but raises no event, so the switching functions raise it
 * afterwards.
 */
#include "engine/input/player_input.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/scratch.h"
#include "engine/input/input_state.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

bool PlayerInputSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// How well `devices` fit the scheme: every device must match one of its layouts and every required
// layout must be covered. 0 = no fit; more = more specific layouts.
int FitScore(const InputControlScheme& scheme, std::span<const Ref<InputDevice>> devices) {
  // An empty list scores 0 even for a scheme whose layouts are all optional, and callers take 0 as
  // "never choose this scheme".
  if (devices.empty()) return 0;
  int score = 0;
  for (const Ref<InputDevice>& d : devices) {
    if (!d) return 0;
    int best = 0;
    for (const auto& req : scheme.device_layouts) best = std::max(best, LayoutMatchScore(d->layout(), req.layout));
    if (best == 0) return 0;
    score += best;
  }
  // Matching every device is not enough: a lone keyboard passes the loop above for a scheme that
  // needs keyboard and mouse, and is turned down here because the mouse entry stays uncovered.
  for (const auto& req : scheme.device_layouts) {
    if (req.optional) continue;
    bool covered = false;
    for (const Ref<InputDevice>& d : devices) covered = covered || LayoutMatches(d->layout(), req.layout);
    if (!covered) return 0;
  }
  return score;
}

// A connected device for the layout, the class's current one first.
Ref<InputDevice> PickDevice(std::string_view layout, const std::vector<Ref<InputDevice>>& taken) {
  InputState& s = GetInputState();
  auto free = [&taken](const Ref<InputDevice>& d) { return std::find(taken.begin(), taken.end(), d) == taken.end(); };
  // The devices in current use win over others of the same layout. With two gamepads connected,
  // the one in `s.gamepad` is taken, and list order decides only when none of these three
  // qualifies.
  for (Ref<InputDevice> d : {Ref<InputDevice>(s.keyboard), Ref<InputDevice>(s.mouse), Ref<InputDevice>(s.gamepad)})
    if (d && d->added() && free(d) && LayoutMatches(d->layout(), layout)) return d;
  for (const Ref<InputDevice>& d : s.devices)
    if (d && d->added() && free(d) && LayoutMatches(d->layout(), layout)) return d;
  return {};
}

// The scheme's required devices, starting from `first` (which must fit one requirement).
std::vector<Ref<InputDevice>> DevicesFor(const InputControlScheme& scheme, Ref<InputDevice> first) {
  // An empty result means the scheme cannot be used. That includes a scheme with no required
  // layouts when no `first` is given and nothing optional is connected. `first` itself is not
  // checked here; AutoSwitch passes a device only after it has scored above 0 for the scheme.
  std::vector<Ref<InputDevice>> out;
  if (first) out.push_back(first);
  for (const auto& req : scheme.device_layouts) {
    bool covered = false;
    for (const Ref<InputDevice>& d : out) covered = covered || LayoutMatches(d->layout(), req.layout);
    if (covered) continue;
    Ref<InputDevice> d = PickDevice(req.layout, out);
    // A missing optional device is left out, while a missing required one drops everything
    // gathered so far.
    if (d) out.push_back(d);
    else if (!req.optional) return {};
  }
  return out;
}

// Order does not matter: {mouse, keyboard} equals {keyboard, mouse}, so a reordered list does not
// count as a change of controls.
bool SameDevices(const std::vector<Ref<InputDevice>>& a, std::span<const Ref<InputDevice>> b) {
  if (a.size() != b.size()) return false;
  for (const Ref<InputDevice>& d : b)
    if (std::find(a.begin(), a.end(), d) == a.end()) return false;
  return true;
}

}  // namespace

template <>
float InputValue::Get<float>() const {
  // A non-zero vector wins and reads as its length, so (3, 4) gives 5 and is never negative.
  // Otherwise the scalar comes back with its sign, such as -0.5.
  return vector_.sqr_magnitude() > 0 ? vector_.magnitude() : value_;
}
template <>
Vector2 InputValue::Get<Vector2>() const {
  // A scalar action read as a vector lies on the x axis: 0.5 becomes (0.5, 0).
  return vector_.sqr_magnitude() > 0 ? vector_ : Vector2{value_, 0};
}
template <>
bool InputValue::Get<bool>() const {
  return is_pressed();
}

void PlayerInput::set_actions(Ref<InputActionAsset> asset) {
  if (asset == actions_) return;
  // Must run before `actions_` changes, because Deactivate disables and resets the asset through
  // that member. It also clears `active_`, without which Activate would return at once.
  if (active_) Deactivate();
  actions_ = asset;
  if (is_active_and_enabled()) Activate();
}

void PlayerInput::OnEnable() { Activate(); }
void PlayerInput::OnDisable() { Deactivate(); }
void PlayerInput::OnDestroy() {
  // Does nothing if OnDisable has already run, since Deactivate returns when the player is not
  // active.
  Deactivate();
  if (message_) Object::Destroy(message_);
}

void PlayerInput::Activate() {
  // Without an asset the player stays inactive and unregistered; a later set_actions activates it
  // if it is enabled.
  if (active_ || !actions_) return;
  active_ = true;
  GetInputState().players.push_back(Ref<PlayerInput>(this));
  std::span<const InputControlScheme> schemes = actions_->control_schemes();
  const InputControlScheme* chosen = nullptr;
  std::vector<Ref<InputDevice>> devices;
  for (const InputControlScheme& s : schemes) {
    // With a default scheme named, this pass tries only that one, ignoring case. With no name, the
    // first scheme in the asset's order whose required devices are all present is taken.
    if (!default_control_scheme_.empty() && !PlayerInputSameText(s.name, default_control_scheme_)) continue;
    devices = DevicesFor(s, {});
    if (!devices.empty()) {
      chosen = &s;
      break;
    }
  }
  // The named scheme could not be filled or does not exist, so any scheme that can be filled will
  // do.
  if (!chosen && !default_control_scheme_.empty()) {
    for (const InputControlScheme& s : schemes) {
      devices = DevicesFor(s, {});
      if (!devices.empty()) {
        chosen = &s;
        break;
      }
    }
  }
  // Pairing comes before enabling, so the mask and devices are in place when the actions start. If
  // no scheme could be filled, the actions are still enabled below, with no scheme name and no
  // paired devices.
  if (chosen) Pair(*chosen, devices);
  if (notification_behavior_ == PlayerNotifications::InvokeUnityEvents)
    InputLogError("input: PlayerInput on " + name() + ": per-action content events are not available; use SendMessages or C# events");
  // A name for which no map is found ends the same way as an empty one: the whole asset is
  // enabled.
  Ref<InputActionMap> map = default_action_map_.empty() ? Ref<InputActionMap>{} : actions_->FindActionMap(default_action_map_);
  if (map) map->Enable();
  else actions_->Enable();
}

void PlayerInput::Deactivate() {
  if (!active_) return;
  active_ = false;
  auto& players = GetInputState().players;
  players.erase(std::remove(players.begin(), players.end(), Ref<PlayerInput>(this)), players.end());
  // The mask and device list live on the asset, not on the player, so they are reset here or they
  // would outlast the pairing.
  if (actions_) {
    actions_->Disable();
    actions_->set_binding_mask("");
    actions_->set_devices({});
  }
  devices_.clear();
  current_scheme_.clear();
}

void PlayerInput::Pair(const InputControlScheme& scheme, std::vector<Ref<InputDevice>> devices) {
  current_scheme_ = scheme.name;
  devices_ = std::move(devices);
  if (actions_) {
    actions_->set_binding_mask(scheme.binding_group);
    // Passes the member, because the `devices` parameter has been moved from.
    actions_->set_devices(devices_);
  }
}

bool PlayerInput::SwitchCurrentControlScheme(std::span<const Ref<InputDevice>> devices) {
  if (!actions_) return false;
  const InputControlScheme* best = nullptr;
  int best_score = 0;
  for (const InputControlScheme& s : actions_->control_schemes()) {
    int score = FitScore(s, devices);
    // The strict comparison keeps the earlier scheme on a tie and shuts out schemes that score 0.
    if (score > best_score) {
      best = &s;
      best_score = score;
    }
  }
  if (!best) return false;
  return SwitchCurrentControlScheme(best->name, devices);
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view scheme, std::span<const Ref<InputDevice>> devices) {
  if (!actions_) return false;
  for (const InputControlScheme& s : actions_->control_schemes()) {
    if (!PlayerInputSameText(s.name, scheme)) continue;
    // All devices are checked before anything changes, so a null or disconnected one leaves the
    // old pairing whole. Whether they suit the scheme's layouts is not tested in this overload;
    // the one above does that through FitScore.
    for (const Ref<InputDevice>& d : devices)
      if (!d || !d->added()) return false;
    // Asking for the pairing already in force succeeds without raising the event.
    if (current_scheme_ == s.name && SameDevices(devices_, devices)) return true;
    Pair(s, std::vector<Ref<InputDevice>>(devices.begin(), devices.end()));
    on_controls_changed_.Invoke(*this);
    return true;
  }
  return false;
}

void InputStateAccess::NotifyPlayers(InputAction& action, CallbackContext& ctx, InputValue* message_value) {
  Ref<InputActionMap> map = action.action_map();
  Ref<InputActionAsset> asset = map ? map->asset() : Ref<InputActionAsset>{};
  if (!asset) return;
  // A snapshot, as a handler may add or remove players; with the message name, kept for storage.
  struct Buffers {
    std::vector<Ref<PlayerInput>> players;
    std::string message;
  };
  static detail::Scratch<Buffers> scratch;
  const detail::Scratch<Buffers>::Lease buffers(scratch);
  std::vector<Ref<PlayerInput>>& players = buffers->players;
  players.assign(GetInputState().players.begin(), GetInputState().players.end());
  for (const Ref<PlayerInput>& p : players) {
    // Players are matched by asset, so each player using the action's asset is told, and an action
    // outside any asset reaches nobody.
    if (!p || p->actions() != asset) continue;
    PlayerInput& player = *p.get();
    switch (player.notification_behavior()) {
      case PlayerNotifications::InvokeCSharpEvents:
        player.on_action_triggered_.Invoke(ctx);
        break;
      case PlayerNotifications::SendMessages:
        // A null `message_value` means this phase sends no message. An action named "Jump" calls
        // "OnJump".
        if (message_value) {
          buffers->message.assign("On").append(action.name());
          SendInputMessage(player, buffers->message, *message_value);
        }
        break;
      // Nothing is delivered in this mode; Activate has already logged an error about it.
      case PlayerNotifications::InvokeUnityEvents:
        break;
    }
  }
}

void InputStateAccess::AutoSwitch(InputControl& control) {
  InputState& s = GetInputState();
  // Switching needs exactly one registered player, since with two or more the device could belong
  // to any of them.
  if (s.players.size() != 1 || !s.players.front()) return;
  PlayerInput& player = *s.players.front().get();
  Ref<InputDevice> device = control.device();
  if (player.never_auto_switch_control_schemes() || !player.actions() || !device) return;
  if (std::find(player.devices_.begin(), player.devices_.end(), device) != player.devices_.end()) return;
  // The scheme where this device fits best (its own layout over a base layout), first on ties.
  const InputControlScheme* best = nullptr;
  int best_score = 0;
  std::vector<Ref<InputDevice>> best_devices;
  for (const InputControlScheme& scheme : player.actions()->control_schemes()) {
    int score = 0;
    for (const auto& req : scheme.device_layouts) score = std::max(score, LayoutMatchScore(device->layout(), req.layout));
    // Also skips a score of 0, so DevicesFor is only called with a device that fits one of the
    // scheme's layouts.
    if (score <= best_score) continue;
    std::vector<Ref<InputDevice>> devices = DevicesFor(scheme, device);
    if (devices.empty()) continue;
    // Recorded only once the scheme's other devices are found, so a closer match that lacks a
    // partner device does not block a lesser one that is complete.
    best = &scheme;
    best_score = score;
    best_devices = std::move(devices);
  }
  if (!best) return;
  player.Pair(*best, std::move(best_devices));
  player.on_controls_changed_.Invoke(player);
}

void InputStateAccess::DeviceRemoved(InputDevice& device) {
  // A copy, because a handler of the event below may enable or disable players and so change the
  // shared list.
  std::vector<Ref<PlayerInput>> players = GetInputState().players;
  Ref<InputDevice> ref(&device);
  for (const Ref<PlayerInput>& p : players) {
    if (!p) continue;
    PlayerInput& player = *p.get();
    auto it = std::find(player.devices_.begin(), player.devices_.end(), ref);
    if (it == player.devices_.end()) continue;
    player.devices_.erase(it);
    // The asset is updated before the event, so handlers already see the reduced device list. The
    // scheme name stays as it was.
    if (player.actions_) player.actions_->set_devices(player.devices_);
    player.on_device_lost_.Invoke(player);
  }
}

void SendInputMessage(PlayerInput& player, const std::string& message, const InputValue& value) {
  Ref<GameObject> go = player.game_object();
  if (!go) return;
  if (!player.message_) player.message_ = detail::NewObject<InputValueMessage>();
  // The one message object is overwritten for every call. Handlers taking an InputValue get their
  // own copy through the converter, but a kept reference to the object would show later values.
  player.message_->value = value;
  // An action nobody on the object declares is not an error.
  go->SendMessage(message, Ref<Object>(player.message_), SendMessageOptions::DontRequireReceiver);
}

ENGINE_COMPONENT(PlayerInput);

const FieldTable<PlayerInput> PlayerInput::fields{
    {"actions", &PlayerInput::actions_},
    {"default_control_scheme", &PlayerInput::default_control_scheme_},
    {"default_action_map", &PlayerInput::default_action_map_},
    {"notification_behavior", &PlayerInput::notification_behavior_},
    {"never_auto_switch_control_schemes", &PlayerInput::never_auto_switch_}};

}  // namespace engine
