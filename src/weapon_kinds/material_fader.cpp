#include "src/weapon_kinds/material_fader.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace game {

const engine::FieldTable<MaterialFader> MaterialFader::fields{
    {"fade_target", &MaterialFader::fade_target},
    {"fade_duration", &MaterialFader::fade_duration},
    {"fade_scale", &MaterialFader::fade_scale},
    {"fade_property_a", &MaterialFader::fade_property_a},
    {"fade_property_b", &MaterialFader::fade_property_b}};
ENGINE_COMPONENT(MaterialFader);

void MaterialFader::Start() {
  // The copy keeps the fade to this object: other users of the material stay as they are.
  if (fade_target) {
    if (engine::Ref<engine::Renderer> renderer = fade_target->GetComponent<engine::Renderer>()) {
      if (engine::Ref<engine::Material> source = renderer->shared_material()) {
        fade_material = engine::NewMaterialCopy(*source);
        renderer->set_shared_material(fade_material);
      }
    }
  }
  fade_time_left = fade_duration;
}

void MaterialFader::Update() {
  const float dt = engine::Time::delta_time();
  fade_time_left -= dt;
  const float fraction = fade_duration > 0 ? fade_time_left / fade_duration : 0.0f;
  // The scale before this frame's step. Past the end the value stays 0: long after it both the
  // fraction and the scale are negative, and their product would light the effect up again.
  const float value = fade_time_left > 0 ? std::max(0.0f, fraction * fade_scale) : 0.0f;
  if (fade_duration > 0) fade_scale -= dt / fade_duration;
  SetFadeValue(value);
}

void MaterialFader::SetFadeValue(float value) {
  if (!fade_material) return;
  fade_material->SetFloat(fade_property_a, value);
  fade_material->SetFloat(fade_property_b, value);
}

}  // namespace game
