/*
 * Clears the mesh being built and adds no vertices, leaving nothing to draw.
 */
#include "src/hud/invisible_hit_area.h"

#include "engine/core/component_registry.h"

namespace game {

ENGINE_COMPONENT(InvisibleHitArea);

void InvisibleHitArea::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace game
