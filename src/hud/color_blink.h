#pragma once
// Blinks a graphic's colour between two colours for a while, then gives it back its rest colour.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class ColorBlink : public engine::Behaviour {
 public:
  engine::Ref<engine::Graphic> target;
  engine::Color restoreColor = engine::Color::white();
  engine::Color colorA = engine::Color::white();
  engine::Color colorB = engine::Color::white();
  float elapsed = 0.0f;
  float period = 0.1f;    // seconds from colour A to colour B
  float duration = 1.0f;  // seconds of the whole blink
  bool blinking = false;

  // Starts (or restarts) a blink; a blink already running keeps the rest colour it took.
  void Begin(engine::Ref<engine::Graphic> graphic, engine::Color restore, engine::Color a, engine::Color b,
             float blink_period, float blink_duration);
  // One step of a running blink: a triangle wave, 0 at even multiples of the period, 1 at odd ones.
  void Step(float dt);

  void Update() override;

  static const engine::FieldTable<ColorBlink> fields;
};

}  // namespace game
