#include "src/run_ui/run_item_tooltip_trigger.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<RunItemTooltipTrigger> RunItemTooltipTrigger::fields{
    {"run_item_id", &RunItemTooltipTrigger::run_item_id},
    {"title", &RunItemTooltipTrigger::title},
    {"body_key", &RunItemTooltipTrigger::body_key}};

ENGINE_COMPONENT(RunItemTooltipTrigger);

}  // namespace game
