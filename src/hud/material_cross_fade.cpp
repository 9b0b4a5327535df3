/*
 * SetTexture either restarts progress or swaps the main texture at once; Update raises the blend
 * until progress reaches 1 and then makes the new texture the main one.
 */
#include "src/hud/material_cross_fade.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_hooks.h"

namespace game {

const engine::FieldTable<MaterialCrossFade> MaterialCrossFade::fields{
    {"speed", &MaterialCrossFade::speed}, {"material", &MaterialCrossFade::material}};
ENGINE_COMPONENT(MaterialCrossFade);

void MaterialCrossFade::SetTexture(engine::Ref<engine::Texture2D> next) {
  texture = next;
  engine::Material* m = material.get();
  if (m == nullptr) return;
  const bool fades = GameHooks::menu_panel_kind != nullptr && GameHooks::menu_panel_kind() == kFadingPanelKind;
  if (fades) {
    progress = 0.0f;
  } else {
    m->set_main_texture(next);
  }
  m->SetTexture(kSecondTextureProperty, next);
}

void MaterialCrossFade::Update() {
  if (progress >= 1.0f) return;
  // At speed 0.5 a fade takes two seconds.
  progress += engine::Time::delta_time() * speed;
  engine::Material* m = material.get();
  if (m == nullptr) return;
  m->SetFloat(kBlendProperty, progress);
  if (progress >= 1.0f) {
    // Blend returns to 0 together with the texture swap, leaving the second texture free for the
    // next fade.
    m->SetFloat(kBlendProperty, 0.0f);
    m->set_main_texture(texture);
  }
}

}  // namespace game
