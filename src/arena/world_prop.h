#pragma once
// A world object with material variants (the character models of the menu). So far it holds only
// the variant the selection panel sets; applying it to the renderers is not built yet.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class WorldProp : public engine::Behaviour {
 public:
  int material_variant = 0;  // the variant last applied
  void SetMaterialVariant(int variant) { material_variant = variant; }
  static const engine::FieldTable<WorldProp> fields;
};

}  // namespace game
