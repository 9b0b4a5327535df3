#pragma once
// Keeps a graphic's colour so that the colour can be given back, whole or with another alpha.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class ColorCapture : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> graphic;  // unset: the image on the same object
  engine::Color capturedColor = engine::Color::white();

  void Awake() override { Capture(); }
  // Takes the graphic's current colour.
  void Capture();
  // The captured colour with another alpha.
  void SetAlpha(float alpha);
  void Restore();

  static const engine::FieldTable<ColorCapture> fields;
};

}  // namespace game
