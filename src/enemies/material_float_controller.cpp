#include "src/enemies/material_float_controller.h"

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace game {

const engine::FieldTable<MaterialFloatController> MaterialFloatController::fields{
    {"template_a", &MaterialFloatController::template_a},
    {"template_b", &MaterialFloatController::template_b},
    {"renderer_a", &MaterialFloatController::renderer_a},
    {"renderer_b", &MaterialFloatController::renderer_b},
};
ENGINE_COMPONENT(MaterialFloatController);

void MaterialFloatController::Init() {
  // Private copies: gauges share their templates, and each shows its own enemy's health.
  if (template_a) material_a = engine::Object::Instantiate(template_a);
  if (template_b) material_b = engine::Object::Instantiate(template_b);
  if (renderer_a && material_a) renderer_a->set_shared_material(material_a);
  if (renderer_b && material_b) renderer_b->set_shared_material(material_b);
  property_id = engine::Shader::PropertyToID(kPropertyName);
}

void MaterialFloatController::SetValueA(float v) {
  if (!material_a) Init();
  if (material_a) material_a->SetFloat(property_id, v);
  value_a = v;
}

void MaterialFloatController::SetValueB(float v) {
  if (!material_b) Init();
  if (material_b) material_b->SetFloat(property_id, v);
  value_b = v;
}

}  // namespace game
