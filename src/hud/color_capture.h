#pragma once
// Keeps the current colour of its object's graphic as the base its hover and press colours start
// from. A reduced copy of the UI toolkit's widget: only the colour it keeps.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/math/color.h"

namespace game {

class ColorCapture : public engine::Behaviour {
 public:
  engine::Color base_color = engine::Color::white();

  // Stores the graphic's current colour as the base colour.
  void Capture();

  static const engine::FieldTable<ColorCapture> fields;
};

}  // namespace game
