/*
 * Registers the badge component; its shown flag is run state and stays out of the table.
 */
#include "src/run_ui/count_badge.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CountBadge> CountBadge::fields{{"text", &CountBadge::text},
                                                        {"second_object", &CountBadge::second_object}};
ENGINE_COMPONENT(CountBadge);

}  // namespace game
