/*
 * Adds up frame time while the player is in at least one box and, past the limit, switches the
 * targets on once.
 */
#include "src/arena/dwell_activator.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<DwellActivator> DwellActivator::fields{{"boxes", &DwellActivator::boxes},
                                                                {"targets", &DwellActivator::targets},
                                                                {"dwell_time", &DwellActivator::dwell_time}};
ENGINE_COMPONENT(DwellActivator);

void DwellActivator::Update() {
  if (done) return;
  bool inside = false;
  // One hit is enough, so stepping straight from one box into an overlapping one keeps the count.
  for (const engine::Ref<engine::Transform>& box : boxes) {
    if (box && Player::IsInsideBox(*box)) {
      inside = true;
      break;
    }
  }
  if (!inside) {
    dwell_elapsed = 0;
    return;
  }
  dwell_elapsed += engine::Time::delta_time();
  if (dwell_elapsed <= dwell_time) return;
  // Latched before the targets are enabled; later updates return at the top, so a target disabled
  // afterwards is not enabled again here.
  done = true;
  for (const engine::Ref<engine::Behaviour>& target : targets) {
    if (target) target->set_enabled(true);
  }
}

}  // namespace game
