/*
 * Registers the widget and binds its two text references by name; it has no behaviour of its own.
 */
#include "src/hud/objective_widget.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<ObjectiveWidget> ObjectiveWidget::fields{{"titleText", &ObjectiveWidget::titleText},
                                                                  {"countText", &ObjectiveWidget::countText}};

ENGINE_COMPONENT(ObjectiveWidget);

}  // namespace game
