#pragma once
// Fades a weapon effect out: from its start the object gets its own copy of its renderer's
// material and drives two of its float parameters from 5 down to 0 in five seconds, where they
// stay. Another component may also set both parameters at once.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

class MaterialFader : public engine::Behaviour {
 public:
  engine::Ref<engine::Component> fade_target;  // the object whose renderer fades
  engine::Ref<engine::Material> fade_material;  // its own copy, made at the start
  float fade_duration = 5.0f;
  float fade_scale = 5.0f;  // falls by 1 / fade_duration a second
  float fade_time_left = 0.0f;
  std::string fade_property_a = "_Fade";
  std::string fade_property_b = "_FadeEdge";

  void Start() override;
  void Update() override;
  // Writes the value to both parameters.
  void SetFadeValue(float value);

  static const engine::FieldTable<MaterialFader> fields;
};

}  // namespace game
