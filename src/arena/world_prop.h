#pragma once
// A model whose renderers switch between their own materials and one alternative material (the
// menu's locked character models). The renderers' own materials are saved at the first switch and
// put back from that copy.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace game {

class WorldProp : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Renderer>> renderers;
  std::vector<std::vector<engine::Ref<engine::Material>>> saved_materials;  // one per renderer, taken once
  engine::Ref<engine::Material> alternative_material;

  // Every renderer wears the alternative material in each slot, or its saved materials again.
  void SetMaterialVariant(bool use_alternative);

  static const engine::FieldTable<WorldProp> fields;
};

}  // namespace game
