/*
 * Holds the clamped values of sliders and scrollbars. Value changes made through the methods pass
 * through Set, which limits the value, ignores it if nothing changed and otherwise stores it
 * before raising the event. Slider also decides whether a left or right move steps the value or
 * leaves for a neighbour.
 */
#include "engine/ui/slider.h"

#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
  float c = Mathf::Clamp(v, min_value_, max_value_);
  return whole_numbers_ ? Mathf::Round(c) : c;
}

void Slider::Set(float v, bool send_callback) {
  float c = Clamp(v);
  // Compared after clamping: setting 5 on a slider already at its maximum of 1 raises no event.
  if (value_ == c) return;
  value_ = c;
  if (send_callback) on_value_changed_.Invoke(value_);
}

void Slider::set_min_value(float v) {
  if (min_value_ == v) return;
  min_value_ = v;
  // Raising the minimum to 5 with the value at 2 moves it to 5 and notifies.
  Set(value_, true);
}

void Slider::set_max_value(float v) {
  if (max_value_ == v) return;
  max_value_ = v;
  Set(value_, true);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Content may hold a value outside the range.
  Set(value_, false);
}

Ref<Selectable> Slider::FindSelectableOnLeft() {
  // Returning null is what makes OnMove step the value; in Horizontal mode a neighbour takes the
  // move instead.
  if (navigation_.mode == Navigation::Mode::Automatic) return {};
  return Selectable::FindSelectableOnLeft();
}

Ref<Selectable> Slider::FindSelectableOnRight() {
  if (navigation_.mode == Navigation::Mode::Automatic) return {};
  return Selectable::FindSelectableOnRight();
}

void Slider::OnMove(MoveDirection direction) {
  if (!is_active_and_enabled() || !IsInteractable()) {
    Selectable::OnMove(direction);
    return;
  }
  // A range of 0 to 50 steps by 5.
  float step = whole_numbers_ ? 1.0f : (max_value_ - min_value_) * 0.1f;
  if (direction == MoveDirection::Left && !FindSelectableOnLeft()) {
    Set(value_ - step, true);
  } else if (direction == MoveDirection::Right && !FindSelectableOnRight()) {
    Set(value_ + step, true);
  } else {
    // Up and down end here, as do left and right when a neighbour exists.
    Selectable::OnMove(direction);
  }
}

const FieldTable<Slider> Slider::fields{Selectable::fields,
                                        {{"value", &Slider::value_},
                                         {"min_value", &Slider::min_value_},
                                         {"max_value", &Slider::max_value_},
                                         {"whole_numbers", &Slider::whole_numbers_},
                                         {"on_value_changed", &Slider::on_value_changed_}}};

void Scrollbar::Set(float v, bool send_callback) {
  float c = Mathf::Clamp01(v);
  // Also ends the exchange when a listener sets the same value again.
  if (value_ == c) return;
  value_ = c;
  if (send_callback) on_value_changed_.Invoke(value_);
}

const FieldTable<Scrollbar> Scrollbar::fields{
    Selectable::fields, {{"value", &Scrollbar::value_}, {"on_value_changed", &Scrollbar::on_value_changed_}}};

}  // namespace engine
