#include "engine/ui/input_module.h"

#include <algorithm>
#include <cmath>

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

[[maybe_unused]] const bool registered =
    detail::RegisterFrameHook(detail::FramePhase::kInput, 100, &ProcessInputModule);

MoveDirection DirectionOf(Vector2 v) {
  if (v.magnitude() < InputSystemUIInputModule::kMoveDeadzone) return MoveDirection::None;
  if (std::fabs(v.x) > std::fabs(v.y)) return v.x > 0 ? MoveDirection::Right : MoveDirection::Left;
  return v.y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

}  // namespace

void InputSystemUIInputModule::Swap(Ref<InputActionReference>& slot, Ref<InputActionReference> value) {
  slot = value;
  if (is_active_and_enabled()) EnableAction(slot);
}

void InputSystemUIInputModule::EnableAction(const Ref<InputActionReference>& r) {
  Ref<InputAction> a = ActionOf(r);
  if (!a || a->enabled()) return;
  a->Enable();
  enabled_by_me_.push_back(a);
}

void InputSystemUIInputModule::OnEnable() {
  for (const auto* r : {&move_, &submit_, &cancel_, &point_, &left_click_, &scroll_wheel_}) EnableAction(*r);
  last_move_ = MoveDirection::None;
}

void InputSystemUIInputModule::OnDisable() {
  for (const Ref<InputAction>& a : enabled_by_me_) {
    if (a) a->Disable();
  }
  enabled_by_me_.clear();
}

void InputSystemUIInputModule::Process() {
  if (Ref<InputAction> a = ActionOf(point_); a && a->enabled()) {
    Vector2 p = a->ReadValue<Vector2>();
    if (!has_point_ || p.x != last_point_.x || p.y != last_point_.y) {
      has_point_ = true;
      last_point_ = p;
      ui_detail::PointerMove(p);
    }
  }
  if (Ref<InputAction> a = ActionOf(left_click_); a && a->enabled()) {
    if (a->WasPressedThisFrame()) ui_detail::PointerButton(InputButton::Left, true);
    if (a->WasReleasedThisFrame()) ui_detail::PointerButton(InputButton::Left, false);
  }
  if (Ref<InputAction> a = ActionOf(move_); a && a->enabled()) {
    MoveDirection d = DirectionOf(a->ReadValue<Vector2>());
    float now = Time::unscaled_time();
    if (d == MoveDirection::None) {
      last_move_ = MoveDirection::None;
    } else if (d != last_move_) {
      last_move_ = d;
      next_move_time_ = now + kMoveRepeatDelay;
      ui_detail::Move(d);
    } else if (now >= next_move_time_) {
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
    {"scroll_wheel", &InputSystemUIInputModule::scroll_wheel_}};

}  // namespace engine
