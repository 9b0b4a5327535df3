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

namespace {

void Renew(const engine::Ref<engine::Material>& from, engine::Ref<engine::Material>& copy) {
  if (!from) return;
  if (copy && copy != from) {
    copy->CopyPropertiesFrom(*from);
  } else {
    copy = engine::Object::Instantiate(from);
  }
}

}  // namespace

void MaterialFloatController::Init() {
  // Private copies: gauges share their templates, and each shows its own enemy's health. A pooled
  // enemy's next life starts its copies afresh from the templates instead of making new ones.
  Renew(template_a, material_a);
  Renew(template_b, material_b);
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
