/*
 * Places a list of orbiters evenly around this object's own transform and turns them with scaled
 * game time. Start reads the count once and sets the centre, which Update waits for, so a count of
 * zero leaves Update with nothing to do.
 */
#include "src/player/orbiting_objects.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/run/run_modifiers.h"

namespace game {

const engine::FieldTable<OrbitingObjects> OrbitingObjects::fields{
    {"orbiters", &OrbitingObjects::orbiters},
    {"radius", &OrbitingObjects::radius},
};
ENGINE_COMPONENT(OrbitingObjects);

void OrbitingObjects::Start() {
  active_count = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kCountKey, true));
  if (active_count <= 0) {
    game_object()->SetActive(false);
    return;
  }
  // A stat above the ring's size shows the whole ring.
  active_count = std::min(active_count, static_cast<int>(orbiters.size()));
  centre = transform();
  for (int i = 0; i < active_count; ++i) {
    // Start only switches orbiters on; those past the count keep the active state they had.
    if (const auto& o = orbiters[static_cast<std::size_t>(i)]) o->game_object()->SetActive(true);
  }
}

void OrbitingObjects::Update() {
  if (engine::Time::time_scale() == 0.0f || orbiters.empty() || !centre) return;
  angle += 360.0f * engine::Time::delta_time();
  // One subtraction is enough for frames under a second: 350 plus a step of 18 gives 368, which
  // becomes 8.
  if (angle > 360.0f) angle -= 360.0f;
  // Whole degrees between neighbours (51 for seven), so the ring closes with a wider gap.
  const int spacing = 360 / static_cast<int>(orbiters.size());
  const engine::Vector3 middle = centre->position();
  for (std::size_t i = 0; i < orbiters.size(); ++i) {
    if (!orbiters[i]) continue;
    const engine::Quaternion heading =
        engine::Quaternion::Euler(0.0f, angle + static_cast<float>(static_cast<int>(i) * spacing), 0.0f);
    // The heading turns about y only, so the ring lies flat at the centre's height.
    orbiters[i]->set_position(middle + heading * engine::Vector3{1.0f, 0.0f, 0.0f} * radius);
    orbiters[i]->set_rotation(heading);
  }
}

}  // namespace game
