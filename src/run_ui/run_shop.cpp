#include "src/run_ui/run_shop.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<RunShop> RunShop::fields{{"shopPanel", &RunShop::shopPanel}};

ENGINE_COMPONENT(RunShop);

}  // namespace game
