#include "src/arena/world_prop.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<WorldProp> WorldProp::fields{{"material_variant", &WorldProp::material_variant}};
ENGINE_COMPONENT(WorldProp);

}  // namespace game
