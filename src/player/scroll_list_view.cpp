/*
 * Passes the position on unchanged; the override exists only to widen access.
 */
#include "src/player/scroll_list_view.h"

#include "engine/core/component_registry.h"

namespace game {

void ScrollListView::SetNormalizedPosition(float value, int axis) { engine::ScrollRect::SetNormalizedPosition(value, axis); }

ENGINE_COMPONENT(ScrollListView);

}  // namespace game
