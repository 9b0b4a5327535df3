/*
 * Names six of the lift's fields for the field table and registers the component; ride progress,
 * rest timer and riding flag stay out.
 */
#include "src/arena/lift.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<Lift> Lift::fields{{"going_up", &Lift::going_up},     {"collider", &Lift::collider},
                                            {"stop_height", &Lift::stop_height}, {"flag_a", &Lift::flag_a},
                                            {"flag_b", &Lift::flag_b},         {"stopped", &Lift::stopped}};

ENGINE_COMPONENT(Lift);

}  // namespace game
