/*
 * Binds the followed field; offset stays out because Start overwrites it.
 */
#include "src/hud/follow_position.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<FollowPosition> FollowPosition::fields{{"followed", &FollowPosition::followed}};
ENGINE_COMPONENT(FollowPosition);

}  // namespace game
