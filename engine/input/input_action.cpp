/*
 * Turns control changes into action phases and callbacks. Bindings are resolved to controls and
 * kept until the shared resolution generation moves, so a change to a binding's path must raise
 * that counter. EvaluateAction reads the resolved bindings through their processors, picks one
 * reading, updates the press state and fires Started, Performed or Canceled as the action's type
 * demands. Enabled actions and running rebinds are listed in the shared InputState, and Enable,
 * Disable and the destructors keep those lists in step. A completed rebind stores an override
 * path, which sends the action through resolution again.
 */
#include "engine/input/input_action.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

bool ActionSameText(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

constexpr float kPressPoint = ButtonControl::kPressPoint;
// Lower than the press point, so that a value wavering about the threshold does not flicker
// between pressed and released. Were the press point 0.5, a press would last until the value fell
// below 0.375.
constexpr float kReleasePoint = ButtonControl::kPressPoint * 0.75f;

// Empty parts are dropped, so ";a;;b" gives a and b, and an empty text gives an empty list.
std::vector<std::string> Split(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(sep, start);
    // The last part has no separator behind it and runs to the end of the text.
    if (end == std::string_view::npos) end = text.size();
    std::string part(text.substr(start, end - start));
    if (!part.empty()) out.push_back(part);
    start = end + 1;
  }
  return out;
}

// An empty mask lets a binding through whatever its groups, while a set mask drops a binding
// without groups. Groups are compared whole and without regard to case: the mask "pad" matches
// "Keys;Pad" but not "Gamepad".
bool InGroup(const InputBinding& b, const std::string& mask) {
  if (mask.empty()) return true;
  for (const std::string& g : Split(b.groups, ';'))
    if (ActionSameText(g, mask)) return true;
  return false;
}

// A processor list: "invertVector2(invertX=false);scaleVector2(x=2,y=2)".
struct Processor {
  // An argument's value as read once at the parse: true and false are 1 and 0, a number is
  // itself, anything else reads as the caller's fallback.
  struct Argument {
    std::string key;
    float number = 0;
    bool is_number = false;
  };
  enum class Kind { kUnknown, kInvert, kScale, kInvertVector2, kScaleVector2, kNormalizeVector2 };
  Kind kind = Kind::kUnknown;  // from the name, once
  std::vector<Argument> args;
  // A missing key and a value that is not a number both give the fallback. If a key is given
  // twice, the first one counts.
  float Arg(std::string_view key, float fallback) const {
    for (const Argument& a : args)
      if (ActionSameText(a.key, key)) return a.is_number ? a.number : fallback;
    return fallback;
  }
  void AddArg(std::string key, const std::string& text) {
    Argument a{std::move(key)};
    if (ActionSameText(text, "true")) {
      a.number = 1;
      a.is_number = true;
    } else if (ActionSameText(text, "false")) {
      a.number = 0;
      a.is_number = true;
    } else {
      char* end = nullptr;
      const float f = std::strtof(text.c_str(), &end);
      // A number counts only if strtof got to the end of the text: "2.5" passes, "2x" does not.
      a.is_number = end && *end == 0;
      a.number = f;
    }
    args.push_back(std::move(a));
  }
};

// Reads on past an error, so that one bad item does not cost the others; ok, which may be null,
// only records that something was wrong. An item whose parenthesis is not closed is dropped whole,
// an argument without "=" is skipped, and an unknown name stays in the list as kUnknown, which
// ApplyProcessors passes over.
std::vector<Processor> ParseProcessors(std::string_view text, bool* ok) {
  std::vector<Processor> out;
  if (ok) *ok = true;
  for (const std::string& item : Split(text, ';')) {
    Processor p;
    size_t open = item.find('(');
    // Without a parenthesis open is npos, and substr then takes the whole item as the name.
    const std::string_view name = std::string_view(item).substr(0, open);
    if (open != std::string::npos) {
      size_t close = item.rfind(')');
      if (close == std::string::npos || close < open) {
        if (ok) *ok = false;
        continue;
      }
      for (const std::string& kv : Split(std::string_view(item).substr(open + 1, close - open - 1), ',')) {
        size_t eq = kv.find('=');
        if (eq == std::string::npos) {
          if (ok) *ok = false;
          continue;
        }
        p.AddArg(kv.substr(0, eq), kv.substr(eq + 1));
      }
    }
    static const std::pair<const char*, Processor::Kind> known[] = {
        {"invert", Processor::Kind::kInvert},
        {"invertVector2", Processor::Kind::kInvertVector2},
        {"scale", Processor::Kind::kScale},
        {"scaleVector2", Processor::Kind::kScaleVector2},
        {"normalizeVector2", Processor::Kind::kNormalizeVector2}};
    for (const auto& [k, kind] : known)
      if (ActionSameText(name, k)) p.kind = kind;
    if (p.kind == Processor::Kind::kUnknown && ok) *ok = false;
    out.push_back(std::move(p));
  }
  return out;
}

// The parsed form of each processor list met so far: a binding's list is read at every change of
// its control, and its text never changes meaning.
struct TextHash {
  using is_transparent = void;
  // is_transparent, together with equal_to<>, lets find take a string_view as it is, without
  // building a string for each lookup.
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
const std::vector<Processor>& ParsedProcessors(std::string_view text) {
  static std::unordered_map<std::string, std::vector<Processor>, TextHash, std::equal_to<>> parsed;
  if (auto it = parsed.find(text); it != parsed.end()) return it->second;
  // The reference handed out stays valid as the map grows, since an unordered_map does not move
  // its elements on a rehash. Entries are never removed.
  return parsed.emplace(std::string(text), ParseProcessors(text, nullptr)).first->second;
}

// Runs the list in its written order, which matters: scaleVector2(x=2,y=2) after normalizeVector2
// gives length 2, before it length 1. The scalar kinds touch only value and the vector kinds only
// vector, so a processor of the wrong sort has no effect on the reading.
void ApplyProcessors(std::string_view text, float& value, Vector2& vector) {
  if (text.empty()) return;
  for (const Processor& p : ParsedProcessors(text)) {
    switch (p.kind) {
      case Processor::Kind::kInvert: value = -value; break;
      case Processor::Kind::kScale: value *= p.Arg("factor", 1); break;
      case Processor::Kind::kInvertVector2:
        // Both axes turn by default; invertX=false reads as 0 and spares x.
        if (p.Arg("invertX", 1) != 0) vector.x = -vector.x;
        if (p.Arg("invertY", 1) != 0) vector.y = -vector.y;
        break;
      case Processor::Kind::kScaleVector2:
        vector.x *= p.Arg("x", 1);
        vector.y *= p.Arg("y", 1);
        break;
      case Processor::Kind::kNormalizeVector2: vector = vector.normalized(); break;
      case Processor::Kind::kUnknown: break;
    }
  }
}

}  // namespace

// Gives 0 to 2 for a 2D composite and -1 for another kind or a mode out of range:
// "2DVector(mode=2)" gives 2, a plain "2DVector" 0. Just the one character after "mode=" is looked
// at. In Read, mode 0 normalizes the vector and mode 2 keeps the analog strength of the parts.
int CompositeModeOf(std::string_view path) {
  std::string_view kind = path.substr(0, path.find('('));
  if (!ActionSameText(kind, "2DVector") && !ActionSameText(kind, "Dpad")) return -1;
  size_t at = path.find("mode=");
  if (at == std::string_view::npos) return 0;
  char c = at + 5 < path.size() ? path[at + 5] : '0';
  return c >= '0' && c <= '2' ? c - '0' : -1;
}

// Parses afresh instead of asking the cache, because the cached form does not keep whether the
// text was well formed.
bool ValidProcessors(std::string_view processors) {
  bool ok = true;
  ParseProcessors(processors, &ok);
  return ok;
}

namespace {

// A binding's value: a float for buttons and axes, a 2D value for 2D controls and composites.
struct Reading {
  // Taken after the processors have run; it decides which control and which binding win.
  float magnitude = 0;
  float value = 0;
  Vector2 vector{};
  bool is_vector = false;
  InputControl* control = nullptr;
  // Whether the control that set off the evaluation belongs to this reading; it breaks ties.
  bool holds_changed = false;
};

// Gives the highest value among a part's controls. Outside mode 2 a control counts as 1 from the
// press point on and as 0 below it. When all of them count as 0, strongest stays as the caller set
// it; among equals the first is kept.
float PartValue(const std::vector<InputControl*>& controls, int mode, InputControl*& strongest) {
  float best = 0;
  for (InputControl* c : controls) {
    float v = c->EvaluateMagnitude();
    if (mode != 2) v = v >= kPressPoint ? 1.0f : 0.0f;
    if (v > best || (!strongest && v > 0)) {
      best = std::max(best, v);
      strongest = c;
    }
  }
  return best;
}

bool Contains(const std::vector<InputControl*>& list, const InputControl* c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The first interaction known here decides, and its arguments are cut off: "hold(duration=1)"
// gives "Hold ".
std::string InteractionPrefix(std::string_view interactions) {
  for (const std::string& i : Split(interactions, ';')) {
    std::string name = i.substr(0, i.find('('));
    if (ActionSameText(name, "hold")) return "Hold ";
    if (ActionSameText(name, "tap")) return "Tap ";
    if (ActionSameText(name, "slowTap")) return "Long Tap ";
    if (ActionSameText(name, "multiTap")) return "Double Tap ";
  }
  return "";
}

}  // namespace

// ---- CallbackContext ----

template <>
float CallbackContext::ReadValue<float>() const {
  // EvaluateAction fills value_ with the length of a 2D reading, and vector_ with (value, 0) for a
  // scalar one, so either read works for either kind.
  return value_;
}
template <>
Vector2 CallbackContext::ReadValue<Vector2>() const {
  return vector_;
}
bool CallbackContext::ReadValueAsButton() const {
  if (phase_ == InputActionPhase::Canceled) return false;
  // Takes the larger of the scalar and the vector's length, so that a negative axis counts as well
  // as a positive one.
  float m = std::max(std::fabs(value_), vector_.magnitude());
  return m >= kPressPoint;
}

// ---- InputAction ----

InputAction::InputAction(std::string name, InputActionType type, std::string expected_control_type, std::string id)
    : type_(type), expected_control_type_(std::move(expected_control_type)), id_(std::move(id)) {
  set_name(std::move(name));
}

InputAction::~InputAction() {
  InputState& s = GetInputState();
  // Null references met on the way are swept out too.
  s.enabled_actions.erase(std::remove_if(s.enabled_actions.begin(), s.enabled_actions.end(),
                                         [this](const Ref<InputAction>& a) { return !a || a.get() == this; }),
                          s.enabled_actions.end());
}

bool InputAction::triggered() const {
  // 0 stands for not yet performed. Without the first test a new action would count as triggered
  // while the update counter is still 0.
  return performed_update_ != 0 && performed_update_ == GetInputState().update;
}

// Starts from a blank state, so that nothing left from an earlier run counts as a press or a
// value. The early return keeps an action from entering the list twice.
void InputAction::Enable() {
  if (enabled()) return;
  phase_ = InputActionPhase::Waiting;
  value_ = 0;
  vector_ = {};
  magnitude_ = 0;
  pressed_ = false;
  active_control_ = {};
  needs_initial_check_ = type_ == InputActionType::Value;
  GetInputState().enabled_actions.push_back(Ref<InputAction>(this));
}

void InputAction::Disable() {
  if (!enabled()) return;
  // Must come before the phase is set: CancelAction fires Canceled only from Started or Performed,
  // and it leaves the phase at Waiting.
  InputStateAccess::CancelAction(*this);
  phase_ = InputActionPhase::Disabled;
  InputState& s = GetInputState();
  s.enabled_actions.erase(std::remove(s.enabled_actions.begin(), s.enabled_actions.end(), Ref<InputAction>(this)),
                          s.enabled_actions.end());
}

template <>
float InputAction::ReadValue<float>() const {
  if (!enabled()) return 0;
  // A reading of the other kind is converted: the vector (3,4) reads as 5 here, and the scalar 0.5
  // reads as (0.5,0) below.
  return value_is_vector_ ? vector_.magnitude() : value_;
}
template <>
Vector2 InputAction::ReadValue<Vector2>() const {
  if (!enabled()) return {};
  return value_is_vector_ ? vector_ : Vector2{value_, 0};
}

bool InputAction::IsPressed() const { return enabled() && pressed_; }
bool InputAction::WasPressedThisFrame() const { return press_update_ != 0 && press_update_ == GetInputState().update; }
bool InputAction::WasReleasedThisFrame() const { return release_update_ != 0 && release_update_ == GetInputState().update; }

std::string InputAction::GetBindingDisplayString(int binding_index, DisplayStringOptions options) const {
  if (binding_index < 0 || binding_index >= static_cast<int>(bindings_.size())) return "";
  auto has = [options](DisplayStringOptions o) { return (static_cast<int>(options) & static_cast<int>(o)) != 0; };
  const InputBinding& b = bindings_[static_cast<size_t>(binding_index)];
  if (b.is_composite) {
    // A 2D composite reads "W/A/S/D": up, left, down, right.
    std::vector<std::string> names;
    for (const char* role : {"up", "left", "down", "right"}) {
      // Parts belong to the composite as long as they follow it without a gap, so the walk ends at
      // the first binding that is not a part. The names come out in the order of the roles,
      // whatever the order of the parts.
      for (size_t i = static_cast<size_t>(binding_index) + 1; i < bindings_.size() && bindings_[i].is_part_of_composite; ++i) {
        if (ActionSameText(bindings_[i].name, role)) {
          std::string part = GetBindingDisplayString(static_cast<int>(i), options);
          if (!part.empty()) names.push_back(part);
        }
      }
    }
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) out += (i ? "/" : "") + names[i];
    return out;
  }
  const std::string& path = has(DisplayStringOptions::IgnoreBindingOverrides) ? b.path : b.effective_path();
  ControlPath p = ParseControlPath(path);
  if (!p.valid || p.control.empty()) return "";
  std::string layout = p.layout;
  // A path that names a device borrows that device's layout; if no device matches, the layout
  // stays empty.
  if (layout.empty()) {
    for (const Ref<InputDevice>& d : InputSystem::devices())
      if (d && ActionSameText(d->path(), "/" + p.device)) layout = d->layout();
  }
  std::string text = ControlDisplayName(layout, p.control);
  if (has(DisplayStringOptions::DontOmitDevice)) text += " [" + LayoutDisplayName(layout) + "]";
  if (!has(DisplayStringOptions::DontIncludeInteractions)) {
    const std::string& interactions = b.override_interactions.empty() ? b.interactions : b.override_interactions;
    text = InteractionPrefix(interactions) + text;
  }
  return text;
}

void InputAction::ApplyBindingOverride(int binding_index, std::string path) {
  if (binding_index < 0 || binding_index >= static_cast<int>(bindings_.size())) {
    InputLogError("input: " + name() + " has no binding " + std::to_string(binding_index));
    return;
  }
  bindings_[static_cast<size_t>(binding_index)].override_path = std::move(path);
  // The counter is shared, so each action resolves its bindings again at its next evaluation, not
  // just this one.
  ++GetInputState().resolution_generation;
  // An action in progress is looked at again at once. If the controls of the new path are idle, a
  // Button or Value action cancels now and does not stay held by a control it no longer listens
  // to.
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) InputStateAccess::EvaluateAction(*this, nullptr);
}

RebindingOperation& InputAction::PerformInteractiveRebinding(int binding_index) {
  // The action owns the operation, so the reference returned holds until the next call here or the
  // end of the action. An operation replaced this way leaves the rebinds list in its destructor,
  // without running its callbacks.
  rebinding_ = std::make_unique<RebindingOperation>(Ref<InputAction>(this), binding_index);
  return *rebinding_;
}

// ---- Evaluation ----

namespace {

// Keeps the bindings that have controls, each with its index, since skipped ones make the
// positions in the two lists differ. A composite and its parts become one entry, so parts are
// passed over when met on their own.
void Resolve(InputAction& a, std::vector<ResolvedBinding>& out, const std::vector<InputBinding>& bindings) {
  out.clear();
  Ref<InputActionMap> map = a.action_map();
  Ref<InputActionAsset> asset = map ? map->asset() : Ref<InputActionAsset>{};
  std::string mask = asset ? asset->binding_mask() : std::string();
  std::span<const Ref<InputDevice>> devices = asset ? asset->devices() : std::span<const Ref<InputDevice>>{};
  for (size_t i = 0; i < bindings.size(); ++i) {
    const InputBinding& b = bindings[i];
    if (b.is_part_of_composite) continue;
    ResolvedBinding rb;
    rb.index = static_cast<int>(i);
    if (b.is_composite) {
      // An unknown kind or mode gives -1 and is treated as mode 0.
      rb.mode = std::max(0, CompositeModeOf(b.effective_path()));
      for (size_t j = i + 1; j < bindings.size() && bindings[j].is_part_of_composite; ++j) {
        // The mask is tested on the parts, not on the composite, so one composite can hold parts
        // of several groups and keep just the matching ones.
        if (!InGroup(bindings[j], mask)) continue;
        ResolvedBinding::Part part{bindings[j].name, {}};
        part.controls = ResolvePath(bindings[j].effective_path(), devices);
        if (!part.controls.empty()) rb.parts.push_back(std::move(part));
      }
      if (rb.parts.empty()) continue;
    } else {
      if (!InGroup(b, mask)) continue;
      rb.controls = ResolvePath(b.effective_path(), devices);
      // With empty entries left out, Read can tell a composite from a plain binding by its parts
      // alone.
      if (rb.controls.empty()) continue;
    }
    out.push_back(std::move(rb));
  }
}

Reading Read(const ResolvedBinding& rb, const InputBinding& b, InputControl* changed) {
  Reading r;
  const std::string& processors = b.override_processors.empty() ? b.processors : b.override_processors;
  if (!rb.parts.empty()) {
    float up = 0, down = 0, left = 0, right = 0;
    InputControl* strongest = nullptr;
    for (const ResolvedBinding::Part& part : rb.parts) {
      InputControl* s = nullptr;
      float v = PartValue(part.controls, rb.mode, s);
      // s stays null for an idle part, so the last part in use supplies the control.
      if (s && (!strongest || v > 0)) strongest = s;
      if (Contains(part.controls, changed)) r.holds_changed = true;
      if (ActionSameText(part.name, "up")) up = std::max(up, v);
      else if (ActionSameText(part.name, "down")) down = std::max(down, v);
      else if (ActionSameText(part.name, "left")) left = std::max(left, v);
      else if (ActionSameText(part.name, "right")) right = std::max(right, v);
    }
    // Opposite parts cancel out: left and right held together give x = 0.
    r.vector = Vector2{right - left, up - down};
    // Up and right give (1,1), which mode 0 shortens to about (0.71,0.71), so a diagonal is no
    // stronger than a straight push.
    if (rb.mode == 0) r.vector = r.vector.normalized();
    r.is_vector = true;
    // The control that changed is reported even when it was just let go, so a callback can tell
    // what set it off.
    r.control = r.holds_changed ? changed : strongest;
    ApplyProcessors(processors, r.value, r.vector);
    r.magnitude = r.vector.magnitude();
    return r;
  }
  for (InputControl* c : rb.controls) {
    Reading one;
    one.control = c;
    one.holds_changed = c == changed;
    if (c->kind() == ControlKind::Vector2) {
      one.vector = c->ReadVector2();
      one.is_vector = true;
    } else {
      one.value = c->ReadFloat();
    }
    ApplyProcessors(processors, one.value, one.vector);
    one.magnitude = one.is_vector ? one.vector.magnitude() : std::fabs(one.value);
    // The first control is taken whatever its strength, so the reading names a control even when
    // all are idle. Among equals the one that changed wins.
    if (!r.control || one.magnitude > r.magnitude || (one.magnitude == r.magnitude && one.holds_changed)) r = one;
  }
  return r;
}

}  // namespace

// Brings one action up to date. changed is the control that set this off; null asks for a fresh
// look at the whole action, as after an override. The new state is stored before anything fires,
// so callbacks that read the action find the new values.
void InputStateAccess::EvaluateAction(InputAction& a, InputControl* changed) {
  InputState& s = GetInputState();
  // Picks one of 64 bits from the address, dropping its low four bits: 0x1230 gives 0x123 & 63 =
  // 35. Two controls can share a bit, so a set bit means only perhaps, while a clear one proves
  // that the control is not bound.
  auto bit_of = [](const InputControl* c) { return uint64_t{1} << ((reinterpret_cast<uintptr_t>(c) >> 4) & 63); };
  if (a.resolved_generation_ != s.resolution_generation) {
    Resolve(a, a.resolved_, a.bindings_);
    a.resolved_generation_ = s.resolution_generation;
    a.bound_bits_ = 0;
    for (const ResolvedBinding& rb : a.resolved_) {
      for (const InputControl* c : rb.controls) a.bound_bits_ |= bit_of(c);
      for (const ResolvedBinding::Part& p : rb.parts)
        for (const InputControl* c : p.controls) a.bound_bits_ |= bit_of(c);
    }
  }
  if (changed && (a.bound_bits_ & bit_of(changed)) == 0) return;
  // An exact search settles the case of a shared bit.
  if (changed) {
    bool bound = false;
    for (const ResolvedBinding& rb : a.resolved_) {
      if (Contains(rb.controls, changed)) bound = true;
      for (const ResolvedBinding::Part& p : rb.parts)
        if (Contains(p.controls, changed)) bound = true;
    }
    if (!bound) return;
  }
  Reading best;
  bool any = false;
  for (const ResolvedBinding& rb : a.resolved_) {
    Reading r = Read(rb, a.bindings_[static_cast<size_t>(rb.index)], changed);
    // Pass-through does not weigh bindings by strength. It takes the binding that holds the
    // changed control, the last one if several do, and without a changed control the first.
    if (a.type_ == InputActionType::PassThrough) {
      if (r.holds_changed || (!changed && !any)) {
        best = r;
        any = true;
      }
      continue;
    }
    // The strongest binding wins, and on a tie the one just changed. With two keys held on two
    // bindings, letting go of one leaves the action held by the other.
    if (!any || r.magnitude > best.magnitude || (r.magnitude == best.magnitude && r.holds_changed)) {
      best = r;
      any = true;
    }
  }
  // Without a resolved binding the reading is empty, and its magnitude of 0 ends a Button or Value
  // action in progress.
  if (!any) best = Reading{};
  if (!best.control) best.control = changed;

  bool was_pressed = a.pressed_;
  // Between the release point and the press point the state stays as it was.
  bool now_pressed = was_pressed ? best.magnitude >= kReleasePoint : best.magnitude >= kPressPoint;
  if (now_pressed && !was_pressed) a.press_update_ = s.update;
  if (!now_pressed && was_pressed) a.release_update_ = s.update;
  a.pressed_ = now_pressed;
  // Must be worked out before the lines below overwrite the old values.
  bool value_changed = best.is_vector != a.value_is_vector_ || best.value != a.value_ || best.vector.x != a.vector_.x ||
                       best.vector.y != a.vector_.y;
  a.value_ = best.value;
  a.vector_ = best.vector;
  a.value_is_vector_ = best.is_vector;
  a.magnitude_ = best.magnitude;
  a.active_control_ = Ref<InputControl>(best.control);

  // The phase is set before the callbacks run. The action's own event comes first, then the
  // players. Canceled goes out with zeros but keeps the kind and the control, and Started reaches
  // the players without a message.
  auto fire = [&a, &best, &s](InputActionPhase phase) {
    a.phase_ = phase;
    if (phase == InputActionPhase::Performed) a.performed_update_ = s.update;
    Reading r = best;
    if (phase == InputActionPhase::Canceled) r = Reading{0, 0, {}, best.is_vector, best.control, false};
    CallbackContext ctx(phase, Ref<InputAction>(&a), Ref<InputControl>(r.control), r.is_vector ? r.vector.magnitude() : r.value,
                        r.is_vector ? r.vector : Vector2{r.value, 0});
    Event<CallbackContext&>& ev = phase == InputActionPhase::Started     ? a.started_
                                  : phase == InputActionPhase::Performed ? a.performed_
                                                                         : a.canceled_;
    ev.Invoke(ctx);
    InputValue message(r.value, r.vector, r.magnitude);
    bool send = phase == InputActionPhase::Performed ||
                (phase == InputActionPhase::Canceled && a.type_ != InputActionType::PassThrough);
    NotifyPlayers(a, ctx, send ? &message : nullptr);
  };

  switch (a.type_) {
    case InputActionType::Button:
      // Separate tests, so a jump from 0 past the press point fires Started and Performed in one
      // evaluation. With a press point of 0.5, the values 0.3, 0.6 and 0 would fire Started,
      // Performed and Canceled in turn.
      if (a.phase_ == InputActionPhase::Waiting && best.magnitude > 0) fire(InputActionPhase::Started);
      if (now_pressed && !was_pressed && a.phase_ == InputActionPhase::Started) fire(InputActionPhase::Performed);
      if (!now_pressed && a.phase_ == InputActionPhase::Performed) {
        fire(InputActionPhase::Canceled);
        // Canceled is only passed through; from Waiting the next value above 0 fires Started
        // again.
        a.phase_ = InputActionPhase::Waiting;
      } else if (best.magnitude == 0 && a.phase_ == InputActionPhase::Started) {
        fire(InputActionPhase::Canceled);
        a.phase_ = InputActionPhase::Waiting;
      }
      break;
    case InputActionType::Value:
      if (best.magnitude > 0) {
        bool first = a.phase_ == InputActionPhase::Waiting;
        if (first) fire(InputActionPhase::Started);
        // Started is followed by Performed even if the value equals the stored one; after that,
        // only a changed value performs.
        if (first || value_changed) fire(InputActionPhase::Performed);
      } else if (a.phase_ == InputActionPhase::Started || a.phase_ == InputActionPhase::Performed) {
        fire(InputActionPhase::Canceled);
        a.phase_ = InputActionPhase::Waiting;
      }
      break;
    case InputActionType::PassThrough:
      // A change of a bound control performs even if the value comes out the same; a look without
      // a changed control needs a new value. This type fires no Started or Canceled here.
      if (changed ? value_changed || best.holds_changed : value_changed) fire(InputActionPhase::Performed);
      break;
  }
}

// Ends an action without reading its controls. The callbacks run while the action still stores its
// old values, though the context carries zeros; the state is cleared after them. An action that
// was pressed also counts as released in this update.
void InputStateAccess::CancelAction(InputAction& a) {
  if (a.phase_ == InputActionPhase::Started || a.phase_ == InputActionPhase::Performed) {
    a.phase_ = InputActionPhase::Canceled;
    CallbackContext ctx(InputActionPhase::Canceled, Ref<InputAction>(&a), a.active_control_, 0, Vector2{});
    a.canceled_.Invoke(ctx);
    InputValue message;
    NotifyPlayers(a, ctx, a.type_ != InputActionType::PassThrough ? &message : nullptr);
  }
  if (a.pressed_) a.release_update_ = GetInputState().update;
  a.pressed_ = false;
  a.value_ = 0;
  a.vector_ = {};
  a.magnitude_ = 0;
  a.phase_ = InputActionPhase::Waiting;
}

// ---- Rebinding ----

RebindingOperation::~RebindingOperation() {
  // The list holds plain pointers, so an operation must take itself out before it goes.
  auto& list = GetInputState().rebinds;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

RebindingOperation& RebindingOperation::WithControlsExcluding(std::string path) {
  excluded_.push_back(std::move(path));
  return *this;
}
RebindingOperation& RebindingOperation::WithCancelingThrough(std::string path) {
  cancel_paths_.push_back(std::move(path));
  return *this;
}
RebindingOperation& RebindingOperation::OnComplete(std::function<void(RebindingOperation&)> callback) {
  on_complete_ = std::move(callback);
  return *this;
}
RebindingOperation& RebindingOperation::OnCancel(std::function<void(RebindingOperation&)> callback) {
  on_cancel_ = std::move(callback);
  return *this;
}

RebindingOperation& RebindingOperation::Start() {
  if (started_) return *this;
  started_ = true;
  // A bad index ends in Cancel, so the cancel callback still runs and the operation does not enter
  // the list. OfferToRebinds relies on this when it indexes the bindings.
  if (!action_ || binding_index_ < 0 || binding_index_ >= static_cast<int>(action_->bindings().size())) {
    InputLogError("input: rebinding needs an existing binding (index " + std::to_string(binding_index_) + ")");
    Cancel();
    return *this;
  }
  GetInputState().rebinds.push_back(this);
  return *this;
}

void RebindingOperation::Cancel() {
  // Takes effect once, and not after completion. The operation leaves the list before its callback
  // runs.
  if (completed_ || canceled_) return;
  canceled_ = true;
  auto& list = GetInputState().rebinds;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (on_cancel_) on_cancel_(*this);
}

void InputStateAccess::OfferToRebinds(std::vector<InputControl*>& changed) {
  InputState& s = GetInputState();
  if (s.rebinds.empty()) return;
  // A copy, because completing, canceling and the callbacks all change the list during the walk.
  std::vector<RebindingOperation*> ops = s.rebinds;
  for (RebindingOperation* op : ops) {
    // An earlier callback may have removed or destroyed this operation, so the pointer is looked
    // up before it is used.
    if (std::find(s.rebinds.begin(), s.rebinds.end(), op) == s.rebinds.end()) continue;
    if (!op->action_) {
      op->Cancel();
      continue;
    }
    const InputBinding& binding = op->action_->bindings()[static_cast<size_t>(op->binding_index_)];
    // A part stands for one direction and takes a button, whatever type the action itself expects.
    std::string expected = binding.is_part_of_composite ? "Button" : op->action_->expected_control_type();
    for (InputControl* c : changed) {
      if (c->noisy() || c->synthetic()) continue;
      // The press point keeps slight movements from being taken as a choice.
      bool actuated = c->kind() == ControlKind::Vector2 ? c->EvaluateMagnitude() >= kPressPoint : c->ReadFloat() >= kPressPoint;
      if (!actuated) continue;
      bool cancel = false;
      // Checked before the excluded paths, so a control that is on both lists cancels.
      for (const std::string& p : op->cancel_paths_)
        if (PathCovers(p, *c)) cancel = true;
      if (cancel) {
        op->Cancel();
        break;
      }
      bool excluded = false;
      for (const std::string& p : op->excluded_)
        if (PathCovers(p, *c)) excluded = true;
      if (excluded) continue;
      // Only these two expected types restrict the choice; another type accepts either kind of
      // control.
      if (ActionSameText(expected, "Button") && c->kind() == ControlKind::Vector2) continue;
      if (ActionSameText(expected, "Vector2") && c->kind() != ControlKind::Vector2) continue;
      op->selected_ = Ref<InputControl>(c);
      // Marked completed and unlisted before the override is applied, because that may fire the
      // action's callbacks; a Cancel called from one of them then does nothing.
      op->completed_ = true;
      s.rebinds.erase(std::remove(s.rebinds.begin(), s.rebinds.end(), op), s.rebinds.end());
      op->action_->ApplyBindingOverride(op->binding_index_, LayoutPathOf(*c));
      if (op->on_complete_) op->on_complete_(*op);
      break;
    }
  }
}

// ---- InputActionMap ----

InputActionMap::InputActionMap(std::string name) { set_name(std::move(name)); }

Ref<InputAction> InputActionMap::FindAction(std::string_view name) const {
  for (const Ref<InputAction>& a : actions_)
    if (a && ActionSameText(a->name(), name)) return a;
  return {};
}

// A map has no flag of its own. It counts as enabled while at least one of its actions is, so an
// empty map never does.
bool InputActionMap::enabled() const {
  for (const Ref<InputAction>& a : actions_)
    if (a && a->enabled()) return true;
  return false;
}

void InputActionMap::Enable() {
  for (const Ref<InputAction>& a : actions_)
    if (a) a->Enable();
}

void InputActionMap::Disable() {
  for (const Ref<InputAction>& a : actions_)
    if (a) a->Disable();
}

void InputActionMap::RemoveAllBindingOverrides() {
  for (const Ref<InputAction>& a : actions_) {
    if (!a) continue;
    bool any = false;
    for (InputBinding& b : a.get()->bindings_) {
      // Noted before the clearing, so that an action without overrides forces no new resolution.
      any = any || b.has_override();
      b.override_path.clear();
      b.override_interactions.clear();
      b.override_processors.clear();
    }
    if (any) {
      ++GetInputState().resolution_generation;
      if (a->phase() == InputActionPhase::Started || a->phase() == InputActionPhase::Performed)
        InputStateAccess::EvaluateAction(*a.get(), nullptr);
    }
  }
}

const FieldTable<InputActionReference> InputActionReference::fields{{"asset", &InputActionReference::asset_},
                                                                    {"action", &InputActionReference::action_name_}};

}  // namespace engine
