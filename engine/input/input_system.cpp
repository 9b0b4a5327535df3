/*
 * Keeps the input module's state for one runtime and applies queued input to it once per input
 * update. The Queue functions append events; RunInputUpdate, registered as a frame hook, restarts
 * mouse motion, checks newly enabled actions, then applies the events in queue order. A value
 * passes through ProcessStateChange, which writes the controls, marks the device current, offers
 * the change to rebinds and evaluates the enabled actions. Control paths are matched to devices
 * through a layout table read from JSON when the runtime is created. Callbacks run in the middle
 * of an update and reach the same state, so the loops that call them work on snapshots.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/runtime.h"
#include "engine/core/scratch.h"
#include "engine/input/input_feed.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

// Compares byte by byte without regard to case. The casts matter because tolower is undefined for
// a negative char.
bool SystemSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWithText(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SystemSameText(text.substr(0, prefix.size()), prefix);
}

// The roots a layout must derive from: IsKnownLayout accepts a chain that ends in one of these,
// and QueueAddDevice picks the device class by it.
const char* const kBuiltInLayouts[] = {"Keyboard", "Mouse", "Gamepad"};

// Scans the table instead of using the map's find, because the keys are ordered by case and the
// lookup ignores it. The pointer lives as long as the entry, so not past the runtime's state.
const LayoutNames* FindLayout(std::string_view layout) {
  for (const auto& [name, names] : GetInputState().layouts)
    if (SystemSameText(name, layout)) return &names;
  return nullptr;
}

bool IsBuiltIn(std::string_view layout) {
  for (const char* l : kBuiltInLayouts)
    if (SystemSameText(l, layout)) return true;
  return false;
}

// The layout and its bases, most specific first (at most a few steps; cycles stop it).
std::vector<std::string> LayoutChain(std::string_view layout) {
  // With a table entry "PadX" whose base is "Gamepad", "PadX" gives {"PadX", "Gamepad"}. A name
  // missing from the table still gives itself, so the chain is empty just for an empty name.
  std::vector<std::string> chain;
  std::string current(layout);
  for (int guard = 0; guard < 8 && !current.empty(); ++guard) {
    chain.push_back(current);
    const LayoutNames* names = FindLayout(current);
    if (!names) break;
    current = names->base;
  }
  return chain;
}

std::string ContentDir() {
  if (Runtime* r = Runtime::current(); r && !r->options().content_dir.empty()) return r->options().content_dir;
  return PROJECT_CONTENT_DIR;
}

bool ReadJson(const std::string& path, nlohmann::json& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    InputLogError("input: cannot read " + path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // is tested next.
  out = nlohmann::json::parse(text.str(), nullptr, false);
  if (out.is_discarded()) {
    InputLogError("input: " + path + " is not valid JSON");
    return false;
  }
  return true;
}

// content/input/control_names.json: {"layouts":[{"name","base","display_name","controls":{path: name}}]}
void LoadControlNames(InputState& s) {
  std::string path = ContentDir() + "/input/control_names.json";
  nlohmann::json doc;
  if (!ReadJson(path, doc)) return;
  if (!doc.is_object() || !doc.contains("layouts") || !doc["layouts"].is_array()) {
    InputLogError("input: " + path + ": expected {\"layouts\": [...]}");
    return;
  }
  // A bad entry is reported and skipped, so one mistake does not cost the other layouts their
  // names.
  for (const nlohmann::json& entry : doc["layouts"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      InputLogError("input: " + path + ": a layout without a name");
      continue;
    }
    LayoutNames names;
    std::string name = entry["name"].get<std::string>();
    if (entry.contains("base") && entry["base"].is_string()) names.base = entry["base"].get<std::string>();
    names.display_name = entry.value("display_name", name);
    if (entry.contains("controls") && entry["controls"].is_object()) {
      for (auto it = entry["controls"].begin(); it != entry["controls"].end(); ++it)
        if (it.value().is_string()) names.controls[it.key()] = it.value().get<std::string>();
    }
    // A second entry of the same name replaces the first one whole; their control names are not
    // merged.
    s.layouts[name] = std::move(names);
  }
}

// content/input/axes.json: {"axes":[{"name","path","scale"}]}
void LoadAxes(InputState& s) {
  std::string path = ContentDir() + "/input/axes.json";
  nlohmann::json doc;
  if (!ReadJson(path, doc)) return;
  if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array()) {
    InputLogError("input: " + path + ": expected {\"axes\": [...]}");
    return;
  }
  for (const nlohmann::json& entry : doc["axes"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("path") ||
        !entry["path"].is_string()) {
      InputLogError("input: " + path + ": an axis needs a name and a path");
      continue;
    }
    AxisDefinition axis;
    axis.path = entry["path"].get<std::string>();
    // A missing or non-numeric scale leaves the default of 1. As with layouts, the last entry of a
    // name wins.
    if (entry.contains("scale") && entry["scale"].is_number()) axis.scale = entry["scale"].get<float>();
    s.axes[entry["name"].get<std::string>()] = axis;
  }
}

// Returns a reference so that the runtime hooks can replace the pointer itself. Being a
// function-local static, it is initialised on first use, whatever the order of static
// initialisation.
InputState*& StatePointer() {
  static InputState* state = nullptr;
  return state;
}

// Makes the new device current for its class at once, before it has been used. The added flag is
// not touched here; the AddDevice event sets it before calling. The generation changes with each
// change to the device list, here and in Disconnect.
void Connect(const Ref<InputDevice>& device) {
  InputState& s = GetInputState();
  s.devices.push_back(device);
  if (auto k = device.As<Keyboard>()) s.keyboard = k;
  if (auto m = device.As<Mouse>()) s.mouse = m;
  if (auto g = device.As<Gamepad>()) s.gamepad = g;
  ++s.resolution_generation;
}

void InputOnRuntimeCreated() {
  // Drops a state that GetInputState may have made before the runtime existed. The new pointer
  // must be in place before Connect, which reaches the state through GetInputState.
  delete StatePointer();
  StatePointer() = new InputState();
  InputState& s = *StatePointer();
  LoadControlNames(s);
  LoadAxes(s);
  // A desktop has a keyboard and a mouse from the start.
  Connect(detail::NewObject<Keyboard>("Keyboard"));
  Connect(detail::NewObject<Mouse>("Mouse"));
}

void InputOnRuntimeDestroyed() {
  delete StatePointer();
  // With the pointer null, a later GetInputState makes a fresh state instead of returning the
  // deleted one.
  StatePointer() = nullptr;
}

// The most recently connected device of the layout, preferring the class's current device.
Ref<InputDevice> DeviceForLayout(std::string_view layout) {
  InputState& s = GetInputState();
  // Derived layouts count as matches, so "Gamepad" finds a pad of a more specific layout, but
  // asking for the specific layout does not find a plain "Gamepad".
  for (Ref<InputDevice> d : {Ref<InputDevice>(s.keyboard), Ref<InputDevice>(s.mouse), Ref<InputDevice>(s.gamepad)})
    if (d && d->added() && LayoutMatches(d->layout(), layout)) return d;
  for (auto it = s.devices.rbegin(); it != s.devices.rend(); ++it)
    if (*it && LayoutMatches((*it)->layout(), layout)) return *it;
  return {};
}

// Makes the device its class's current one (the one used last).
void MarkCurrent(InputDevice& device) {
  InputState& s = GetInputState();
  Ref<InputDevice> ref(&device);
  // As gives null for another class, so the current devices of the other classes stay as they are.
  if (auto k = ref.As<Keyboard>()) s.keyboard = k;
  if (auto m = ref.As<Mouse>()) s.mouse = m;
  if (auto g = ref.As<Gamepad>()) s.gamepad = g;
}

void Disconnect(const Ref<InputDevice>& device) {
  InputState& s = GetInputState();
  auto it = std::find(s.devices.begin(), s.devices.end(), device);
  // Removing a device that is not connected, or removing it twice, ends here without a second
  // notification.
  if (it == s.devices.end()) return;
  // The argument must not be a reference to an element of this vector: the erase would leave it
  // naming the next device. The update passes the event's own reference.
  s.devices.erase(it);
  InputStateAccess::SetAdded(*device.get(), false);
  ++s.resolution_generation;
  // The class's current device falls back to the last one still connected.
  auto last_of = [&s]<class T>(Ref<T>& current) {
    // Each match overwrites the one before, so the latest added remains; with no match the current
    // device stays null.
    current = {};
    for (const Ref<InputDevice>& d : s.devices)
      if (auto t = d.As<T>()) current = t;
  };
  if (device.As<Keyboard>()) last_of(s.keyboard);
  if (device.As<Mouse>()) last_of(s.mouse);
  if (device.As<Gamepad>()) last_of(s.gamepad);
  // Actions and listeners are told while the device and its controls still exist. Destruction
  // comes last, controls first, since their list is read from the device.
  InputStateAccess::DeviceRemoved(*device.get());
  s.on_device_change.Invoke(device, InputDeviceChange::Removed);
  for (const Ref<InputControl>& c : device->all_controls()) Object::Destroy(c);
  Object::Destroy(device);
}

// What one state change touches; an action's callback may feed input in turn.
struct ChangeBuffers {
  std::vector<InputControl*> changed;
  // Holds references, not raw pointers, because callbacks run while this list is being walked.
  std::vector<Ref<InputAction>> actions;
};

constexpr size_t kChangeRoom = 16;
constexpr size_t kActionRoom = 64;

void ProcessStateChange(InputControl& control, float value, Vector2 vector) {
  static detail::Scratch<ChangeBuffers> scratch;
  const detail::Scratch<ChangeBuffers>::Lease buffers(scratch);
  std::vector<InputControl*>& changed = buffers->changed;
  // The buffers outlive the call, and controls left from an earlier change would be taken for part
  // of this one.
  changed.clear();
  // Room for a stick or a key with its parents, and for every action the game enables, from
  // the first change on: a wider change later would grow them in a steady frame.
  if (changed.capacity() < kChangeRoom) changed.reserve(kChangeRoom);
  if (buffers->actions.capacity() < kActionRoom) buffers->actions.reserve(kActionRoom);
  InputStateAccess::ApplyControlState(control, value, vector, changed);
  // Writing the value a control already has stops here: no action runs and the current device
  // stays the same.
  if (changed.empty()) return;
  Ref<InputDevice> device = control.device();
  // Set when a real control ends up away from rest. A key going back to 0 leaves it false, so a
  // release neither makes its device current nor triggers an automatic switch.
  bool actuated = false;
  for (InputControl* c : changed)
    if (!c->noisy() && !c->synthetic() && c->EvaluateMagnitude() > 0) actuated = true;
  if (device && actuated) MarkCurrent(*device.get());
  // Rebinds get the change before any action does. The list is passed by mutable reference, so the
  // loops below work on whatever it holds afterwards.
  InputStateAccess::OfferToRebinds(changed);
  if (actuated) {
    for (InputControl* c : changed) {
      if (!c->noisy() && !c->synthetic() && c->EvaluateMagnitude() > 0) {
        InputStateAccess::AutoSwitch(*c);
        // One switch per change is enough, so the first actuated control stands for the rest.
        break;
      }
    }
  }
  InputState& s = GetInputState();
  std::vector<Ref<InputAction>>& actions = buffers->actions;
  // A callback may enable or disable actions, which would invalidate iteration over the live list.
  // The enabled test in the loop then skips an action that an earlier callback has disabled.
  actions.assign(s.enabled_actions.begin(), s.enabled_actions.end());
  for (const Ref<InputAction>& a : actions) {
    if (!a || !a->enabled()) continue;
    // An action is evaluated once per changed control: the first key pressed on a keyboard changes
    // both that key and the any-key control, giving two calls.
    for (InputControl* c : changed) InputStateAccess::EvaluateAction(*a.get(), c);
  }
}

// Runs during static initialisation. The && chain stops at the first registration that returns
// false, leaving the later ones unregistered.
[[maybe_unused]] const bool input_system_registered = detail::RegisterRuntimeHook(detail::RuntimeEvent::kCreated, 0, &InputOnRuntimeCreated) &&
                        detail::RegisterRuntimeHook(detail::RuntimeEvent::kDestroyed, 0, &InputOnRuntimeDestroyed) &&
                        detail::RegisterFrameHook(detail::FramePhase::kInput, 0, &detail::RunInputUpdate);

}  // namespace

// Do not keep the reference across the creation or destruction of a runtime, since both delete the
// state it refers to.
InputState& GetInputState() {
  // Outside a runtime (a bare unit test) the state still exists, with no devices.
  if (!StatePointer()) StatePointer() = new InputState();
  return *StatePointer();
}

void InputLogError(std::string_view message) { detail::EngineLog(LogType::Error, message); }
void InputLogWarning(std::string_view message) { detail::EngineLog(LogType::Warning, message); }

// "<Gamepad>/leftStick/up" gives layout "Gamepad" and control "leftStick/up"; "/Keyboard/space"
// gives device "Keyboard" and control "space". Check valid before the other fields: a refused path
// such as "<Mouse>/" still has its layout filled in.
ControlPath ParseControlPath(std::string_view path) {
  ControlPath out;
  if (path.empty()) return out;
  size_t rest = 0;
  if (path[0] == '<') {
    size_t close = path.find('>');
    // Refuses a bracket that is not closed and the empty layout "<>".
    if (close == std::string_view::npos || close == 1) return out;
    out.layout = std::string(path.substr(1, close - 1));
    rest = close + 1;
  } else if (path[0] == '/') {
    size_t slash = path.find('/', 1);
    out.device = std::string(path.substr(1, slash == std::string_view::npos ? std::string_view::npos : slash - 1));
    if (out.device.empty()) return out;
    rest = slash == std::string_view::npos ? path.size() : slash;
  } else {
    return out;
  }
  if (rest < path.size()) {
    // What follows the layout or device must be a slash and at least one character, so "<Mouse>x"
    // is refused while "<Mouse>" alone skips this test.
    if (path[rest] != '/' || rest + 1 >= path.size()) return out;
    out.control = std::string(path.substr(rest + 1));
  }
  out.valid = true;
  return out;
}

bool LayoutMatches(std::string_view device_layout, std::string_view layout) { return LayoutMatchScore(device_layout, layout) > 0; }

// For a device of layout "PadX" based on "Gamepad", asking for "PadX" scores 2, "Gamepad" 1 and
// "Mouse" 0. The step limit ends a cycle of bases.
int LayoutMatchScore(std::string_view device_layout, std::string_view layout) {
  // The chain walked in place (its names live in the layout table), as LayoutChain lists it: every
  // press and release of a path matches layouts.
  std::string_view current = device_layout;
  for (int guard = 0; guard < 8 && !current.empty(); ++guard) {
    if (SystemSameText(current, layout)) return guard == 0 ? 2 : 1;
    const LayoutNames* names = FindLayout(current);
    if (!names) break;
    current = names->base;
  }
  return 0;
}

bool IsKnownLayout(std::string_view layout) {
  std::vector<std::string> chain = LayoutChain(layout);
  // A layout missing from the table is its own whole chain, so it is known just when it is built
  // in. A derived one needs its bases in the table down to a built-in root.
  return !chain.empty() && IsBuiltIn(chain.back());
}

std::vector<InputControl*> ResolvePath(std::string_view path, std::span<const Ref<InputDevice>> devices) {
  std::vector<InputControl*> out;
  ControlPath p = ParseControlPath(path);
  if (!p.valid || p.control.empty()) return out;
  // An empty span means all connected devices, not none, so a caller whose own device list may be
  // empty has to handle that case first.
  std::span<const Ref<InputDevice>> pool = devices.empty() ? std::span<const Ref<InputDevice>>(GetInputState().devices) : devices;
  for (const Ref<InputDevice>& d : pool) {
    if (!d || !d->added()) continue;
    // Device paths carry a leading slash that ParseControlPath has removed, hence the one added
    // back.
    bool match = p.layout.empty() ? SystemSameText(d->path(), "/" + p.device) : LayoutMatches(d->layout(), p.layout);
    if (!match) continue;
    if (Ref<InputControl> c = d->FindControl(p.control)) out.push_back(c.get());
  }
  return out;
}

bool PathCovers(std::string_view path, const InputControl& control) {
  ControlPath p = ParseControlPath(path);
  Ref<InputDevice> d = control.device();
  if (!p.valid || !d) return false;
  bool match = p.layout.empty() ? SystemSameText(d->path(), "/" + p.device) : LayoutMatches(d->layout(), p.layout);
  if (!match) return false;
  if (p.control.empty()) return true;
  const std::string& own = control.control_path();
  // The slash test keeps the match on whole path parts: "leftStick" covers "leftStick/up" but not
  // "leftStickPress".
  return SystemSameText(own, p.control) || (StartsWithText(own, p.control) && own.size() > p.control.size() && own[p.control.size()] == '/');
}

std::string LayoutPathOf(const InputControl& control) {
  Ref<InputDevice> d = control.device();
  return "<" + (d ? d->layout() : std::string("?")) + ">/" + control.control_path();
}

std::string ControlDisplayName(std::string_view layout, std::string_view control_path) {
  // The most specific layout comes first, so its name for a control overrides the one from its
  // base, and the base fills in what it leaves out.
  for (const std::string& l : LayoutChain(layout)) {
    if (const LayoutNames* names = FindLayout(l)) {
      for (const auto& [path, name] : names->controls)
        if (SystemSameText(path, control_path)) return name;
    }
  }
  // Not in the table: the control's own name, capitalised ("leftStick/up" -> "Up").
  std::string last(control_path.substr(control_path.rfind('/') == std::string_view::npos ? 0 : control_path.rfind('/') + 1));
  if (!last.empty()) last[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(last[0])));
  return last;
}

std::string LayoutDisplayName(std::string_view layout) {
  const LayoutNames* names = FindLayout(layout);
  return names ? names->display_name : std::string(layout);
}

void InputStateAccess::ApplyDisplayNames(InputDevice& d) {
  // Stores the names in the controls, so a later change to the table does not show until this runs
  // again.
  for (const Ref<InputControl>& c : d.all_controls()) c.get()->display_name_ = ControlDisplayName(d.layout(), c->control_path());
}

void InputStateAccess::ApplyControlState(InputControl& control, float value, Vector2 vector, std::vector<InputControl*>& changed) {
  // A derived control (a stick direction, a d-pad button) writes its part of the parent's 2D value.
  if (control.derive_ != 0 && control.parent_) {
    // Starts from the parent's present value so that the other axis is kept: with the parent at
    // (0, 0.5), writing 1 to its left direction gives (-1, 0.5).
    Vector2 v = control.parent_->vector_;
    switch (control.derive_) {
      case 'x': v.x = value; break;
      case 'y': v.y = value; break;
      case 'u': v.y = value; break;
      case 'd': v.y = -value; break;
      case 'l': v.x = -value; break;
      case 'r': v.x = value; break;
      default: break;
    }
    // The recursion stores the vector and then refreshes all the children, so this control gets
    // its own value there along with its siblings.
    ApplyControlState(*control.parent_, 0, v, changed);
    return;
  }
  uint64_t update = GetInputState().update;
  auto track_button = [update, &changed](InputControl& c, float new_value) {
    // Repeating a value returns before the stamps below, so a held key that is sent again does not
    // count as a new press.
    if (c.value_ == new_value) return;
    c.value_ = new_value;
    // Release needs a lower value than press, so a trigger resting near the threshold does not
    // flicker. With a press point of 0.5, a button pressed at 0.5 stays down at 0.4 and is
    // released below 0.375.
    bool pressed = c.pressed_ ? new_value >= ButtonControl::kPressPoint * 0.75f : new_value >= ButtonControl::kPressPoint;
    if (pressed && !c.pressed_) c.press_update_ = update;
    if (!pressed && c.pressed_) c.release_update_ = update;
    c.pressed_ = pressed;
    // Listed on any change of value, even when the pressed state stays the same, so that actions
    // can follow an analog control.
    changed.push_back(&c);
  };
  if (control.kind_ == ControlKind::Vector2) {
    if (control.vector_.x == vector.x && control.vector_.y == vector.y) return;
    control.vector_ = vector;
    changed.push_back(&control);
    for (InputControl* child : control.children_) {
      // Each direction takes its half of an axis, clipped at zero: (-0.3, 0.8) gives up 0.8, down
      // 0, left 0.3 and right 0.
      float v = 0;
      switch (child->derive_) {
        case 'x': v = vector.x; break;
        case 'y': v = vector.y; break;
        case 'u': v = std::max(0.0f, vector.y); break;
        case 'd': v = std::max(0.0f, -vector.y); break;
        case 'l': v = std::max(0.0f, -vector.x); break;
        case 'r': v = std::max(0.0f, vector.x); break;
        default: break;
      }
      track_button(*child, v);
    }
  } else {
    track_button(control, value);
  }
  // The keyboard's any-key control follows every key.
  if (Ref<InputDevice> d = control.device(); d && !control.synthetic_) {
    if (auto kb = d.As<Keyboard>()) {
      // Works from the state of all the keys, so letting go of one of two held keys leaves any-key
      // at 1. It joins the changed list just when it flips.
      bool any = false;
      for (const Ref<InputControl>& c : kb->all_controls())
        if (!c->synthetic() && c->ReadFloat() >= ButtonControl::kPressPoint) any = true;
      track_button(*kb->any_key().get(), any ? 1.0f : 0.0f);
    }
  }
}

// A view of the live list: connecting or removing a device can invalidate it, so copy it before
// running code that does so.
std::span<const Ref<InputDevice>> InputSystem::devices() { return GetInputState().devices; }
Event<Ref<InputDevice>, InputDeviceChange>& InputSystem::on_device_change() { return GetInputState().on_device_change; }

namespace detail {

Ref<InputControl> ResolveInputPath(std::string_view path) {
  ControlPath p = ParseControlPath(path);
  if (!p.valid || p.control.empty()) {
    InputLogError("input: bad control path \"" + std::string(path) + "\"");
    return {};
  }
  Ref<InputDevice> device;
  if (!p.layout.empty()) {
    device = DeviceForLayout(p.layout);
  } else {
    // The loop runs on after a match, so if two devices share a path the one added later is used.
    for (const Ref<InputDevice>& d : GetInputState().devices)
      if (d && SystemSameText(d->path(), "/" + p.device)) device = d;
  }
  Ref<InputControl> control = device ? device->FindControl(p.control) : Ref<InputControl>{};
  if (!control) InputLogError("input: no control at \"" + std::string(path) + "\"");
  return control;
}

void QueueControlValue(Ref<InputControl> control, float value) {
  if (!control) return;
  // The control keeps its old value until an update reaches this event. Whether its device is
  // connected is tested then, not here.
  GetInputState().queue.push_back({InputEvent::Kind::Value, control, {}, value, {}});
}

void QueueControlVector(Ref<InputControl> control, Vector2 value) {
  if (!control) return;
  GetInputState().queue.push_back({InputEvent::Kind::Vector, control, {}, 0, value});
}

void QueueMouseMove(Ref<Mouse> mouse, Vector2 delta) {
  if (!mouse) return;
  GetInputState().queue.push_back({InputEvent::Kind::MouseMove, {}, mouse, 0, delta});
}

void QueueMouseScroll(Ref<Mouse> mouse, Vector2 delta) {
  if (!mouse) return;
  GetInputState().queue.push_back({InputEvent::Kind::MouseScroll, {}, mouse, 0, delta});
}

Ref<InputDevice> QueueAddDevice(std::string_view layout, std::string_view name) {
  if (!IsKnownLayout(layout)) {
    InputLogError("input: unknown device layout \"" + std::string(layout) + "\"");
    return {};
  }
  std::vector<std::string> chain = LayoutChain(layout);
  // The root picks the class, while a gamepad is also given the layout that was asked for.
  const std::string& root = chain.back();
  Ref<InputDevice> device;
  if (SystemSameText(root, "Keyboard")) device = NewObject<Keyboard>(std::string(name));
  else if (SystemSameText(root, "Mouse")) device = NewObject<Mouse>(std::string(name));
  else device = NewObject<Gamepad>(chain.front(), std::string(name));
  // Not connected until the input update.
  InputStateAccess::SetAdded(*device.get(), false);
  // The device is returned at once, and values queued for it after this event take effect in the
  // same update, because the add is applied before them.
  GetInputState().queue.push_back({InputEvent::Kind::AddDevice, {}, device, 0, {}});
  return device;
}

void QueueRemoveDevice(Ref<InputDevice> device) {
  if (!device) return;
  // Values queued earlier still apply. Later ones find the device no longer added and are dropped.
  GetInputState().queue.push_back({InputEvent::Kind::RemoveDevice, {}, device, 0, {}});
}

void RunInputUpdate() {
  InputState& s = GetInputState();
  // Raised before anything is applied, so that presses and releases made below carry this update's
  // number.
  ++s.update;
  // Moving the storage out leaves the member empty, so a nested update cannot overwrite the events
  // being walked here.
  std::vector<InputEvent> events = std::move(s.spare_events);
  events.clear();
  // The queue takes over the empty spare storage. Input queued by a callback during this update
  // lands there and waits for the next one.
  events.swap(s.queue);
  // Mouse motion and wheel are per update: they restart from zero each time.
  std::vector<Ref<InputDevice>> devices = std::move(s.spare_devices);
  devices.assign(s.devices.begin(), s.devices.end());
  for (const Ref<InputDevice>& d : devices) {
    Ref<Mouse> m = d.As<Mouse>();
    if (!m) continue;
    // The return to zero goes through ProcessStateChange, so actions bound to the motion see it
    // end. It comes before the events, which add up from zero.
    if (m->delta()->ReadValue().sqr_magnitude() > 0) ProcessStateChange(*m->delta().get(), 0, Vector2{});
    if (m->scroll()->ReadValue().sqr_magnitude() > 0) ProcessStateChange(*m->scroll().get(), 0, Vector2{});
  }
  // Value actions enabled since the last update pick up controls already held.
  std::vector<Ref<InputAction>> enabled = std::move(s.spare_actions);
  enabled.assign(s.enabled_actions.begin(), s.enabled_actions.end());
  for (const Ref<InputAction>& a : enabled) {
    if (!a || !InputStateAccess::NeedsInitialCheck(*a.get())) continue;
    // Cleared before the evaluation so that a request made by a callback during it survives to the
    // next update. A disabled action loses the flag without being evaluated.
    InputStateAccess::NeedsInitialCheck(*a.get()) = false;
    if (a->enabled()) InputStateAccess::EvaluateAction(*a.get(), nullptr);
  }
  for (const InputEvent& e : events) {
    switch (e.kind) {
      case InputEvent::Kind::Value:
        if (e.control && e.control->device() && e.control->device()->added()) ProcessStateChange(*e.control.get(), e.value, {});
        break;
      case InputEvent::Kind::Vector:
        if (e.control && e.control->device() && e.control->device()->added()) ProcessStateChange(*e.control.get(), 0, e.vector);
        break;
      case InputEvent::Kind::MouseMove: {
        Ref<Mouse> m = e.device.As<Mouse>();
        if (!m || !m->added()) break;
        Vector2 p = m->position()->ReadValue();
        Vector2 d = m->delta()->ReadValue();
        // Moves add up within an update: (3, 0) and then (2, 1) leave a delta of (5, 1) and shift
        // the position by the same amount. Actions still run for each move.
        ProcessStateChange(*m->delta().get(), 0, Vector2{d.x + e.vector.x, d.y + e.vector.y});
        ProcessStateChange(*m->position().get(), 0, Vector2{p.x + e.vector.x, p.y + e.vector.y});
        break;
      }
      case InputEvent::Kind::MouseScroll: {
        Ref<Mouse> m = e.device.As<Mouse>();
        if (!m || !m->added()) break;
        Vector2 sc = m->scroll()->ReadValue();
        ProcessStateChange(*m->scroll().get(), 0, Vector2{sc.x + e.vector.x, sc.y + e.vector.y});
        break;
      }
      case InputEvent::Kind::AddDevice:
        // Adding a connected device again is ignored, which keeps it from being listed twice.
        if (e.device && !e.device->added()) {
          // Set before Connect and the event, so that listeners already see the device as
          // connected.
          InputStateAccess::SetAdded(*e.device.get(), true);
          Connect(e.device);
          s.on_device_change.Invoke(e.device, InputDeviceChange::Added);
        }
        break;
      case InputEvent::Kind::RemoveDevice:
        if (e.device) Disconnect(e.device);
        break;
    }
  }
  // Clearing drops the references, so the spare storage does not hold on to devices or actions
  // between updates, while the capacity stays for the next one.
  events.clear();
  devices.clear();
  enabled.clear();
  s.spare_events = std::move(events);
  s.spare_devices = std::move(devices);
  s.spare_actions = std::move(enabled);
}

}  // namespace detail
}  // namespace engine
