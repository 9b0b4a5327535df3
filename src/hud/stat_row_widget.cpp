/*
 * Binds the row's two text references, its hover text and the flag beside it to their field names;
 * the row holds data and has no logic.
 */
#include "src/hud/stat_row_widget.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<StatRowWidget> StatRowWidget::fields{{"label_text", &StatRowWidget::label_text},
                                                              {"value_text", &StatRowWidget::value_text},
                                                              {"tooltip", &StatRowWidget::tooltip},
                                                              {"has_tooltip", &StatRowWidget::has_tooltip}};
ENGINE_COMPONENT(StatRowWidget);

}  // namespace game
