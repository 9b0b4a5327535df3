#pragma once
// A fog the level switches to: its colour and density, put on the engine's fog by Apply.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/math/color.h"

namespace game {

class FogSettings : public engine::Behaviour {
 public:
  engine::Color color{0.5f, 0.5f, 0.5f, 1};
  float density = 0.01f;

  void Apply();

  static const engine::FieldTable<FogSettings> fields;
  static const engine::MessageTable<FogSettings> messages;
};

}  // namespace game
