/*
 * Lists the holder's icons as its one field and registers the component.
 */
#include "src/scene/status_icon_holder.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<StatusIconHolder> StatusIconHolder::fields{{"icons", &StatusIconHolder::icons}};
ENGINE_COMPONENT(StatusIconHolder);

}  // namespace game
