/*
 * Polls the referenced input actions once per input phase and turns them into pointer, move,
 * submit and cancel calls on the UI. A frame hook looks for the module on the current event
 * system's object and processes it only while it is active and enabled. The module also switches
 * on the actions it finds disabled and notes them in a list, so that going away or changing the
 * asset switches off just those. Null references and disabled actions are skipped.
 */
#include "engine/ui/input_module.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/app/debug.h"
#include "engine/app/screen.h"
#include "engine/core/frame_hooks.h"
#include "engine/ui/event_system.h"

namespace engine {

struct InputModuleAccess {
  static void Process(InputSystemUIInputModule& m) { m.Process(); }
};

namespace {

Ref<InputAction> ActionOf(const Ref<InputActionReference>& r) { return r ? r->action() : Ref<InputAction>{}; }

// After the input system's own update in the same phase, so "this frame" means this frame.
void ProcessInputModule() {
  Ref<EventSystem> es = EventSystem::current();
  if (!es) return;
  Ref<InputSystemUIInputModule> module = es->game_object()->GetComponent<InputSystemUIInputModule>();
  if (module && module->is_active_and_enabled()) InputModuleAccess::Process(*module);
}

[[maybe_unused]] const bool input_module_registered =
    detail::RegisterFrameHook(detail::FramePhase::kInput, 100, &ProcessInputModule);

MoveDirection DirectionOf(Vector2 v) {
  if (v.magnitude() < InputSystemUIInputModule::kMoveDeadzone) return MoveDirection::None;
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

void InputSystemUIInputModule::Swap(Ref<InputActionReference>& slot, Ref<InputActionReference> value) {
  slot = value;
  // While the module is inactive the reference is only stored; OnEnable enables its action later.
  if (is_active_and_enabled()) EnableAction(slot);
}

void InputSystemUIInputModule::EnableAction(const Ref<InputActionReference>& r) {
  Ref<InputAction> a = ActionOf(r);
  // An action that is already on belongs to someone else, so it is not listed and stays on when
  // the module goes. Two slots with the same action list it once for the same reason.
  if (!a || a->enabled()) return;
  a->Enable();
  enabled_by_me_.push_back(a);
}

void InputSystemUIInputModule::EnableActions() {
  for (const auto* r : {&move_, &submit_, &cancel_, &point_, &left_click_, &right_click_, &middle_click_, &scroll_wheel_})
    EnableAction(*r);
}

void InputSystemUIInputModule::DisableActions() {
  for (const Ref<InputAction>& a : enabled_by_me_) {
    if (a) a->Disable();
  }
  enabled_by_me_.clear();
}

void InputSystemUIInputModule::OnEnable() {
  EnableActions();
  last_move_ = MoveDirection::None;
}

void InputSystemUIInputModule::OnDisable() { DisableActions(); }

void InputSystemUIInputModule::set_actions_asset(Ref<InputActionAsset> asset) {
  if (asset == actions_asset_) return;
  const bool live = is_active_and_enabled();
  // Must run before EnableActions below, or the list would mix the old asset's actions with the
  // new ones and switching off would hit both.
  if (live) DisableActions();
  actions_asset_ = asset;
  for (auto* slot : {&move_, &submit_, &cancel_, &point_, &left_click_, &right_click_, &middle_click_, &scroll_wheel_}) {
    Ref<InputAction> old = ActionOf(*slot);
    if (!old) continue;
    Ref<InputActionMap> map = old->action_map();
    // Builds a key such as "UI/Submit", because two maps may hold actions of the same name; an
    // action without a map is looked up by its name alone.
    const std::string full = (map ? map->name() + "/" : std::string()) + old->name();
    Ref<InputAction> found = asset ? asset->FindAction(full) : Ref<InputAction>{};
    // With a null asset each slot that had an action is emptied, without a warning.
    if (!found) {
      if (asset) Debug::LogWarning("InputSystemUIInputModule: the new actions asset has no action " + full);
      *slot = {};
      continue;
    }
    if (found == old) continue;
    // A new reference object, so that other holders of the old one keep the action they had.
    Ref<InputActionReference> ref = detail::NewObject<InputActionReference>();
    ref->set_action(found);
    *slot = ref;
  }
  if (live) {
    EnableActions();
    // A direction held across the change then counts as a new one and moves at once.
    last_move_ = MoveDirection::None;
  }
}

void InputSystemUIInputModule::Process() {
  // A locked cursor is no pointer: the mouse then aims and fires in play, and its buttons press
  // nothing on the UI. A release still goes through, so that a press made before the lock ends.
  const bool pointer_locked = Cursor::lock_state() == CursorLockMode::Locked;
  if (Ref<InputAction> a = ActionOf(point_); a && a->enabled() && !pointer_locked) {
    Vector2 p = a->ReadValue<Vector2>();
    // Only a changed position is sent on; has_point_ lets the first reading through even when it
    // is (0, 0).
    if (!has_point_ || p.x != last_point_.x || p.y != last_point_.y) {
      has_point_ = true;
      last_point_ = p;
      ui_detail::PointerMove(p);
    }
  }
  const std::pair<const Ref<InputActionReference>*, InputButton> buttons[] = {
      {&left_click_, InputButton::Left}, {&right_click_, InputButton::Right}, {&middle_click_, InputButton::Middle}};
  for (const auto& [ref, button] : buttons) {
    Ref<InputAction> a = ActionOf(*ref);
    if (!a || !a->enabled()) continue;
    // Press goes before release, so a click that starts and ends within one frame arrives in the
    // right order.
    if (a->WasPressedThisFrame() && !pointer_locked) ui_detail::PointerButton(button, true);
    if (a->WasReleasedThisFrame()) ui_detail::PointerButton(button, false);
  }
  if (Ref<InputAction> a = ActionOf(move_); a && a->enabled()) {
    MoveDirection d = DirectionOf(a->ReadValue<Vector2>());
    float now = Time::unscaled_time();
    if (d == MoveDirection::None) {
      last_move_ = MoveDirection::None;
    } else if (d != last_move_) {
      // A new direction moves at once, also when the stick swings over without passing the centre.
      // Held from 2.0 s, it moves at about 2.0, 2.5, 2.6 and 2.7 s.
      last_move_ = d;
      next_move_time_ = now + kMoveRepeatDelay;
      ui_detail::Move(d);
    } else if (now >= next_move_time_) {
      // Counted from now and not from the missed time, so a long frame gives one move instead of a
      // burst.
      next_move_time_ = now + kMoveRepeatRate;
      ui_detail::Move(d);
    }
  }
  if (Ref<InputAction> a = ActionOf(submit_); a && a->enabled() && a->WasPressedThisFrame()) ui_detail::Submit();
  if (Ref<InputAction> a = ActionOf(cancel_); a && a->enabled() && a->WasPressedThisFrame()) ui_detail::Cancel();
}

const FieldTable<InputSystemUIInputModule> InputSystemUIInputModule::fields{
    {"actions_asset", &InputSystemUIInputModule::actions_asset_},
    {"move", &InputSystemUIInputModule::move_},
    {"submit", &InputSystemUIInputModule::submit_},
    {"cancel", &InputSystemUIInputModule::cancel_},
    {"point", &InputSystemUIInputModule::point_},
    {"left_click", &InputSystemUIInputModule::left_click_},
    {"right_click", &InputSystemUIInputModule::right_click_},
    {"middle_click", &InputSystemUIInputModule::middle_click_},
    {"scroll_wheel", &InputSystemUIInputModule::scroll_wheel_}};

}  // namespace engine
