#pragma once
// The enemy's floating health gauge: two renderers with private material copies and one float
// shader property each. A is the health fraction, B the trailing value.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

class MaterialFloatController : public engine::Behaviour {
 public:
  static constexpr std::string_view kPropertyName = "_Fill";

  engine::Ref<engine::Material> template_a;
  engine::Ref<engine::Material> template_b;
  engine::Ref<engine::Renderer> renderer_a;
  engine::Ref<engine::Renderer> renderer_b;
  int property_id = 0;
  engine::Ref<engine::Material> material_a;
  engine::Ref<engine::Material> material_b;
  float value_a = 0;
  float value_b = 0;

  // Makes the two private copies (a later call starts them afresh from the templates) and gives
  // them to the renderers.
  void Init();
  void SetValueA(float v);
  void SetValueB(float v);

  static const engine::FieldTable<MaterialFloatController> fields;
};

}  // namespace game
