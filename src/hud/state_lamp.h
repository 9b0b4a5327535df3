#pragma once
// A HUD lamp that a weapon kind switches on and off: the lamp's colour, two parts shown while on,
// and a part restarted with every change (its enabling plays it from the start).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"

namespace game {

class StateLamp : public engine::Behaviour {
 public:
  static constexpr const char* kOnSound = "StateLampOn";

  engine::Color offColor = engine::Color::white();
  engine::Color onColor = engine::Color::white();
  engine::Ref<engine::Graphic> lamp;
  engine::Ref<engine::Behaviour> onPartA;
  engine::Ref<engine::Behaviour> onPartB;
  engine::Ref<engine::Behaviour> restartPart;

  // The lamp off, without its sound.
  void Start() override;
  // The lamp on (with its sound) or off.
  void SetOn(bool on);

  static const engine::FieldTable<StateLamp> fields;

 private:
  void Show(bool on);
};

}  // namespace game
