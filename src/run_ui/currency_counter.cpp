/*
 * Registers the component with an empty field table; Refresh has an empty body.
 */
#include "src/run_ui/currency_counter.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CurrencyCounter> CurrencyCounter::fields{};
ENGINE_COMPONENT(CurrencyCounter);

void CurrencyCounter::Refresh() {}

}  // namespace game
