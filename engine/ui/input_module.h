#pragma once
// The input module: turns input actions into pointer and navigation events for the event system.
#include "engine/core/core.h"
#include "engine/input/input_action.h"
#include "engine/math/math.h"
#include "engine/ui/event_data.h"

namespace engine {

class InputSystemUIInputModule : public Behaviour {
 public:
  Ref<InputActionAsset> actions_asset() const { return actions_asset_; }
  // Re-points every action reference to the action of the same map and name in the new asset
  // (null where it has none), so the new asset's bindings and schemes drive the UI.
  void set_actions_asset(Ref<InputActionAsset> a);
  // Each reference drives one kind of event; a null one turns that kind off.
  Ref<InputActionReference> move() const { return move_; }
  void set_move(Ref<InputActionReference> r) { Swap(move_, r); }
  Ref<InputActionReference> submit() const { return submit_; }
  void set_submit(Ref<InputActionReference> r) { Swap(submit_, r); }
  Ref<InputActionReference> cancel() const { return cancel_; }
  void set_cancel(Ref<InputActionReference> r) { Swap(cancel_, r); }
  Ref<InputActionReference> point() const { return point_; }
  void set_point(Ref<InputActionReference> r) { Swap(point_, r); }
  Ref<InputActionReference> left_click() const { return left_click_; }
  void set_left_click(Ref<InputActionReference> r) { Swap(left_click_, r); }
  Ref<InputActionReference> right_click() const { return right_click_; }
  void set_right_click(Ref<InputActionReference> r) { Swap(right_click_, r); }
  Ref<InputActionReference> middle_click() const { return middle_click_; }
  void set_middle_click(Ref<InputActionReference> r) { Swap(middle_click_, r); }
  // Held for the game to read; no UI element takes scroll events.
  Ref<InputActionReference> scroll_wheel() const { return scroll_wheel_; }
  void set_scroll_wheel(Ref<InputActionReference> r) { Swap(scroll_wheel_, r); }

  // Enables the referenced actions it finds disabled, and disables those again when it goes.
  void OnEnable() override;
  void OnDisable() override;

  // Stick or keys past this length navigate.
  static constexpr float kMoveDeadzone = 0.6f;
  // A held direction repeats after this delay, then at this interval (unscaled seconds).
  static constexpr float kMoveRepeatDelay = 0.5f;
  static constexpr float kMoveRepeatRate = 0.1f;


 private:
  friend struct InputModuleAccess;
  void Swap(Ref<InputActionReference>& slot, Ref<InputActionReference> value);
  void EnableAction(const Ref<InputActionReference>& r);
  void EnableActions();
  void DisableActions();
  // One input phase: pointer position and button, then move, submit and cancel.
  void Process();

  Ref<InputActionAsset> actions_asset_;
  Ref<InputActionReference> move_, submit_, cancel_, point_, left_click_, scroll_wheel_;
  Ref<InputActionReference> right_click_, middle_click_;
  std::vector<Ref<InputAction>> enabled_by_me_;
  MoveDirection last_move_ = MoveDirection::None;
  float next_move_time_ = 0;
  bool has_point_ = false;
  Vector2 last_point_{0, 0};

 public:
  static const FieldTable<InputSystemUIInputModule> fields;
};

}  // namespace engine
