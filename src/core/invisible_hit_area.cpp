/*
 * Empties the mesh whenever it is populated, so nothing is drawn.
 */
#include "src/core/invisible_hit_area.h"

namespace game {

ENGINE_COMPONENT(InvisibleHitArea);

void InvisibleHitArea::OnPopulateMesh(engine::VertexHelper& vh) { vh.Clear(); }

}  // namespace game
