#pragma once
// Sliders and scrollbars: selectables holding a clamped value.
#include "engine/core/core.h"
#include "engine/ui/selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  // Clamped to [min_value, max_value] and rounded when whole_numbers; notifies only on a real change.
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // Changing a bound re-clamps the value (with notification when it moves).
  float min_value() const { return min_value_; }
  void set_min_value(float v);
  float max_value() const { return max_value_; }
  void set_max_value(float v);
  bool whole_numbers() const { return whole_numbers_; }
  Event<float>& on_value_changed() { return on_value_changed_; }

  // Automatic navigation leaves left and right to the value.
  Ref<Selectable> FindSelectableOnLeft() override;
  Ref<Selectable> FindSelectableOnRight() override;

  void OnEnable() override;



 protected:
  // Left and right step the value by 1 (whole numbers) or a tenth of the range when nothing lies that way.
  void OnMove(MoveDirection direction) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool send_callback);

  float value_ = 0;
  float min_value_ = 0;
  float max_value_ = 1;
  bool whole_numbers_ = false;
  Event<float> on_value_changed_;

 public:
  static const FieldTable<Slider> fields;
};

class Scrollbar : public Selectable {
 public:
  // Clamped to [0,1]; notifies only on a real change. A scroll rect using the bar follows it.
  float value() const { return value_; }
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  Event<float>& on_value_changed() { return on_value_changed_; }

 private:
  void Set(float v, bool send_callback);

  float value_ = 0;
  Event<float> on_value_changed_;

 public:
  static const FieldTable<Scrollbar> fields;
};

}  // namespace engine
