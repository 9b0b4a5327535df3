/*
 * Builds the control set of each simulated device and answers queries about control state. The
 * base device constructor fixes the device path first, because every control created afterwards
 * prefixes its own path with it. The derived constructors then add controls, hang child parts
 * under the 2D ones, and apply display names once all controls exist. Button queries compare
 * stamps stored in the control with the update counter in the shared input state, which also holds
 * the current devices and the per-layout counts.
 */
#include "engine/input/input_device.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/input/input_state.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Compares without regard to case. Sizes are checked first because this form of std::equal would
// otherwise read past a shorter b; the casts keep negative chars out of tolower.
bool DeviceSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// "/Keyboard" for the first device of a layout, "/Keyboard1" for the next and so on.
std::string NextDevicePath(const std::string& layout) {
  // The reference lets the increment below reach the shared count. It is only raised here, so a
  // third Gamepad becomes "/Gamepad2" even if an earlier one has gone.
  int& n = GetInputState().layout_counts[layout];
  std::string path = "/" + layout;
  if (n > 0) path += std::to_string(n);
  ++n;
  return path;
}

}  // namespace

InputControl::InputControl(ControlKind kind, std::string control_path, std::string display_name, bool synthetic)
    : kind_(kind), control_path_(std::move(control_path)), display_name_(std::move(display_name)), synthetic_(synthetic) {
  // Reads the member, since the parameter was moved from above.
  set_name(control_path_);
}

Ref<InputDevice> InputControl::device() const { return Ref<InputDevice>(device_); }

// An axis at -0.7 gives 0.7, and a 2D value of (3, 4) gives 5.
float InputControl::EvaluateMagnitude() const {
  return kind_ == ControlKind::Vector2 ? vector_.magnitude() : std::fabs(value_);
}

bool InputControl::IsActuated(float threshold) const {
  const float magnitude = EvaluateMagnitude();
  // Zero needs the strict test: with >=, a control at rest would count as actuated.
  return threshold == 0 ? magnitude > 0 : magnitude >= threshold;
}

bool ButtonControl::is_pressed() const { return pressed_; }

bool ButtonControl::was_pressed_this_frame() const {
  // Stamp 0 means never pressed; without that check an untouched button would match while the
  // update counter is still 0.
  return press_update_ != 0 && press_update_ == GetInputState().update;
}

bool ButtonControl::was_released_this_frame() const {
  return release_update_ != 0 && release_update_ == GetInputState().update;
}

InputDevice::InputDevice(std::string layout, std::string display_name)
    : layout_(std::move(layout)), display_name_(std::move(display_name)) {
  path_ = NextDevicePath(layout_);
  set_name(display_name_);
  description_.product = display_name_;
}

// Linear search that ignores case, so "leftstick/UP" finds "leftStick/up".
Ref<InputControl> InputDevice::FindControl(std::string_view control_path) const {
  for (const Ref<InputControl>& c : all_controls_)
    if (c && DeviceSameText(c->control_path(), control_path)) return c;
  return {};
}

template <class C>
Ref<C> InputDevice::AddControl(ControlKind kind, std::string control_path, std::string display_name, bool synthetic) {
  // The path is passed as a copy because it is needed again for the full path below.
  Ref<C> control = detail::NewObject<C>(kind, control_path, std::move(display_name), synthetic);
  InputControl* raw = control.get();
  InputStateAccess::SetDeviceOwner(*raw, this);
  raw->path_ = path_ + "/" + control_path;
  // This list holds a reference to each control, while parents and children link to each other by
  // raw pointer.
  all_controls_.push_back(control);
  return control;
}

void InputDevice::AddStickChildren(InputControl* parent, bool directions) {
  struct Part {
    const char* name;
    char derive;
    ControlKind kind;
  };
  static const Part parts[] = {{"x", 'x', ControlKind::Axis},   {"y", 'y', ControlKind::Axis},
                               {"up", 'u', ControlKind::Button}, {"down", 'd', ControlKind::Button},
                               {"left", 'l', ControlKind::Button}, {"right", 'r', ControlKind::Button}};
  // Sticks and d-pads share the Vector2 kind, so only the class tells them apart.
  bool stick = dynamic_cast<StickControl*>(parent) != nullptr;
  for (const Part& p : parts) {
    if (!directions && p.kind == ControlKind::Button) continue;
    std::string path = parent->control_path() + "/" + p.name;
    // A stick's directions are computed from its 2D value; a d-pad's are real buttons.
    bool synthetic = stick && p.kind == ControlKind::Button;
    // The cast gives both branches the same pointer type, which the conditional operator needs.
    InputControl* child = p.kind == ControlKind::Button
                              ? static_cast<InputControl*>(AddControl<ButtonControl>(p.kind, path, p.name, synthetic).get())
                              : AddControl<InputControl>(p.kind, path, p.name, false).get();
    child->parent_ = parent;
    child->derive_ = p.derive;
    parent->children_.push_back(child);
  }
}

Keyboard::Keyboard(std::string display_name) : InputDevice("Keyboard", std::move(display_name)) {
  // Created first but kept out of keys_, so a Key value indexes keys_ directly and not
  // all_controls().
  any_key_ = AddControl<ButtonControl>(ControlKind::Button, "anyKey", "Any Key", true);
  static const char* const names[] = {
#define ENGINE_KEY_NAME(member, name) name,
      ENGINE_KEYBOARD_KEYS(ENGINE_KEY_NAME)
#undef ENGINE_KEY_NAME
  };
  // Names and the Key enum expand from the same macro list, which keeps index i in step with key
  // i.
  for (const char* n : names) keys_.push_back(AddControl<ButtonControl>(ControlKind::Button, n, n));
  InputStateAccess::ApplyDisplayNames(*this);
}

Ref<ButtonControl> Keyboard::operator[](Key key) const {
  // A negative key turns into a huge index, so it yields null just as Key::Count does.
  auto i = static_cast<size_t>(key);
  return i < keys_.size() ? keys_[i] : Ref<ButtonControl>{};
}

Mouse::Mouse(std::string display_name) : InputDevice("Mouse", std::move(display_name)) {
  position_ = AddControl<Vector2Control>(ControlKind::Vector2, "position", "position");
  AddStickChildren(position_.get(), false);
  delta_ = AddControl<Vector2Control>(ControlKind::Vector2, "delta", "delta");
  AddStickChildren(delta_.get(), false);
  scroll_ = AddControl<Vector2Control>(ControlKind::Vector2, "scroll", "scroll");
  AddStickChildren(scroll_.get(), false);
  left_button_ = AddControl<ButtonControl>(ControlKind::Button, "leftButton", "leftButton");
  right_button_ = AddControl<ButtonControl>(ControlKind::Button, "rightButton", "rightButton");
  middle_button_ = AddControl<ButtonControl>(ControlKind::Button, "middleButton", "middleButton");
  for (const Ref<InputControl>& c : all_controls()) {
    const std::string& p = c->control_path();
    // A prefix test, so children such as "position/x" are marked too; it must run after they are
    // added. Scroll and buttons stay unmarked.
    if (p.rfind("position", 0) == 0 || p.rfind("delta", 0) == 0) c.get()->noisy_ = true;
  }
  InputStateAccess::ApplyDisplayNames(*this);
}

Gamepad::Gamepad(std::string layout, std::string display_name) : InputDevice(std::move(layout), std::move(display_name)) {
  left_stick_ = AddControl<StickControl>(ControlKind::Vector2, "leftStick", "leftStick");
  AddStickChildren(left_stick_.get(), true);
  right_stick_ = AddControl<StickControl>(ControlKind::Vector2, "rightStick", "rightStick");
  AddStickChildren(right_stick_.get(), true);
  // Not a StickControl, so its four directions are created as non-synthetic buttons.
  Ref<Vector2Control> dpad = AddControl<Vector2Control>(ControlKind::Vector2, "dpad", "dpad");
  AddStickChildren(dpad.get(), true);
  auto button = [this](const char* n) { return AddControl<ButtonControl>(ControlKind::Button, n, n); };
  button_south_ = button("buttonSouth");
  button_east_ = button("buttonEast");
  button_west_ = button("buttonWest");
  button_north_ = button("buttonNorth");
  left_shoulder_ = button("leftShoulder");
  right_shoulder_ = button("rightShoulder");
  // The returned reference is dropped; the control stays in all_controls() and is reached by path,
  // as are the other unassigned ones.
  button("leftTrigger");
  button("rightTrigger");
  start_button_ = button("start");
  select_button_ = button("select");
  button("leftStickPress");
  button("rightStickPress");
  InputStateAccess::ApplyDisplayNames(*this);
}

Ref<Keyboard> Keyboard::current() { return GetInputState().keyboard; }
Ref<Mouse> Mouse::current() { return GetInputState().mouse; }
Ref<Gamepad> Gamepad::current() { return GetInputState().gamepad; }

}  // namespace engine
