/*
 * Clones an effect through CreateCopy; a distinct copy also receives the event, gate and extra
 * events.
 */
#include "src/run/run_effect.h"

namespace game {

RunEffect* RunEffect::Clone() {
  RunEffect* copy = CreateCopy();
  if (copy != this) {
    copy->event_id = event_id;
    copy->gate = gate;
    copy->extra_event_ids = extra_event_ids;
  }
  return copy;
}

}  // namespace game
