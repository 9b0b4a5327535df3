#pragma once
// A material that blends from its texture to a new one: the variant-B main menu's backdrop behind
// its pages, which fades to the chosen stage's picture. Elsewhere the new texture shows at once.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

namespace game {

class MaterialCrossFade : public engine::Behaviour {
 public:
  static constexpr const char* kBlendProperty = "_Blend";
  static constexpr const char* kSecondTextureProperty = "_SecondTex";
  // The panel kind of the variant-B menu whose backdrop fades.
  static constexpr int kFadingPanelKind = 1;

  float speed = 1.0f;
  engine::Ref<engine::Material> material;
  engine::Ref<engine::Texture2D> texture;  // the texture shown next
  float progress = 1.0f;  // 0..1 while a fade runs; a fresh backdrop runs none

  void SetTexture(engine::Ref<engine::Texture2D> next);
  void Update() override;

  static const engine::FieldTable<MaterialCrossFade> fields;
};

}  // namespace game
