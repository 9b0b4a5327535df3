#include "src/run_ui/currency_counter.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(CurrencyCounter);

}  // namespace game
