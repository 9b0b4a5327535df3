/*
 * Answers the older polling calls from the current keyboard, mouse and gamepad. Key and button
 * queries first turn a code into a button control and then read its state; an unmapped code or an
 * absent device reads as not pressed. GetAxis instead finds a named axis in the shared input state
 * and adds up the controls its path resolves to.
 */
#include "engine/input/legacy_input.h"

#include "engine/input/input_device.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

Ref<ButtonControl> KeyControl(KeyCode code) {
  Ref<Keyboard> kb = Keyboard::current();
  Ref<Mouse> mouse = Mouse::current();
  int c = static_cast<int>(code);
  // Mouse codes are settled before the keyboard test, so they work with no keyboard connected.
  if (code == KeyCode::Mouse0) return mouse ? mouse->left_button() : Ref<ButtonControl>{};
  if (code == KeyCode::Mouse1) return mouse ? mouse->right_button() : Ref<ButtonControl>{};
  if (!kb) return {};
  // Maps by distance from A: KeyCode::C is two past A and gives Key::C. Both enums must keep their
  // letters consecutive and in the same order.
  if (c >= static_cast<int>(KeyCode::A) && c <= static_cast<int>(KeyCode::Z))
    return (*kb.get())[static_cast<Key>(static_cast<int>(Key::A) + (c - static_cast<int>(KeyCode::A)))];
  // Alpha3 gives Digit1 + 2, which is Digit3. Zero is handled in the switch because Digit0 follows
  // Digit9 in the keyboard's order.
  if (c >= static_cast<int>(KeyCode::Alpha1) && c <= static_cast<int>(KeyCode::Alpha9))
    return (*kb.get())[static_cast<Key>(static_cast<int>(Key::Digit1) + (c - static_cast<int>(KeyCode::Alpha1)))];
  switch (code) {
    case KeyCode::Alpha0: return (*kb.get())[Key::Digit0];
    case KeyCode::Tab: return (*kb.get())[Key::Tab];
    case KeyCode::Escape: return (*kb.get())[Key::Escape];
    case KeyCode::Space: return (*kb.get())[Key::Space];
    case KeyCode::Quote: return (*kb.get())[Key::Quote];
    case KeyCode::BackQuote: return (*kb.get())[Key::Backquote];
    default: return {};
  }
}

Ref<ButtonControl> MouseButton(int button) {
  Ref<Mouse> mouse = Mouse::current();
  if (!mouse) return {};
  switch (button) {
    case 0: return mouse->left_button();
    case 1: return mouse->right_button();
    case 2: return mouse->middle_button();
    default: return {};
  }
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  Ref<ButtonControl> c = KeyControl(key);
  return c && c->is_pressed();
}

bool Input::GetKeyDown(KeyCode key) {
  Ref<ButtonControl> c = KeyControl(key);
  return c && c->was_pressed_this_frame();
}

bool Input::GetMouseButton(int button) {
  Ref<ButtonControl> c = MouseButton(button);
  return c && c->is_pressed();
}

bool Input::GetMouseButtonDown(int button) {
  Ref<ButtonControl> c = MouseButton(button);
  return c && c->was_pressed_this_frame();
}

bool Input::GetMouseButtonUp(int button) {
  Ref<ButtonControl> c = MouseButton(button);
  return c && c->was_released_this_frame();
}

Vector3 Input::mouse_position() {
  Ref<Mouse> mouse = Mouse::current();
  // With no mouse the result equals that of a pointer at the origin, so callers cannot tell the
  // two apart.
  if (!mouse) return {};
  Vector2 p = mouse->position()->ReadValue();
  return Vector3{p.x, p.y, 0};
}

bool Input::any_key() {
  Ref<Keyboard> kb = Keyboard::current();
  if (kb && kb->any_key()->is_pressed()) return true;
  Ref<Mouse> mouse = Mouse::current();
  if (mouse && (mouse->left_button()->is_pressed() || mouse->right_button()->is_pressed() ||
                mouse->middle_button()->is_pressed()))
    return true;
  // Gamepad buttons are keys to the older API; stick directions are not buttons.
  if (Ref<Gamepad> pad = Gamepad::current()) {
    for (const Ref<InputControl>& c : pad->all_controls()) {
      if (c->synthetic() || c->kind() != ControlKind::Button) continue;
      if (auto* button = dynamic_cast<const ButtonControl*>(c.get()); button && button->is_pressed()) return true;
    }
  }
  return false;
}

float Input::GetAxis(std::string_view name) {
  InputState& s = GetInputState();
  // Axis names must match in case, unlike the layouts and devices in their paths. An unknown name
  // is logged on each call and reads as 0.
  auto it = s.axes.find(std::string(name));
  if (it == s.axes.end()) {
    InputLogError("Input axis " + std::string(name) + " is not set up");
    return 0;
  }
  float total = 0;
  for (InputControl* c : ResolvePath(it->second.path, {})) {
    // Only the class's current device counts, as the older API reads one keyboard and one mouse.
    Ref<InputDevice> d = c->device();
    if (d != Ref<InputDevice>(Keyboard::current()) && d != Ref<InputDevice>(Mouse::current()) &&
        d != Ref<InputDevice>(Gamepad::current()))
      continue;
    // A 2D control adds its magnitude, which drops the direction.
    total += c->kind() == ControlKind::Vector2 ? c->EvaluateMagnitude() : c->ReadFloat();
  }
  // A negative scale reverses the axis: a reading of 0.5 with scale -2 returns -1.
  return total * it->second.scale;
}

}  // namespace engine
