/*
 * Puts one of five preset colours on a target graphic, through one argument-free method per colour
 * that passes its field to Apply.
 */
#pragma once
// Five colours that UI events put on one graphic.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class ColorSwatchSetter : public engine::Behaviour {
 public:
  engine::Color color1 = engine::Color::white();
  engine::Color color2 = engine::Color::white();
  engine::Color color3 = engine::Color::white();
  engine::Color color4 = engine::Color::white();
  engine::Color color5 = engine::Color::white();
  engine::Ref<engine::Graphic> target;

  // The field is read at the call, so changing a colour later does not repaint the graphic until
  // its method runs again.
  void Apply1() { Apply(color1); }
  void Apply2() { Apply(color2); }
  void Apply3() { Apply(color3); }
  void Apply4() { Apply(color4); }
  void Apply5() { Apply(color5); }

  static const engine::FieldTable<ColorSwatchSetter> fields;
  static const engine::MessageTable<ColorSwatchSetter> messages;

 private:
  void Apply(engine::Color c) {
    // Without a target the call does nothing.
    if (target) target->set_color(c);
  }
};

}  // namespace game
