/*
 * Copies a run effect together with its base configuration, and names the base members that have a
 * key.
 */
#include "src/core/run_effect.h"

namespace game {

RunEffect* RunEffect::Clone() {
  RunEffect* copy = CreateCopy();
  // A stateless effect returns itself from CreateCopy; writing origin then would mark the authored
  // object as a copy of itself.
  if (copy != this) {
    copy->event_id = event_id;
    copy->gate = gate;
    copy->extra_event_ids = extra_event_ids;
    copy->weapon_key = weapon_key;
    copy->origin = identity.value();
  }
  return copy;
}

// weapon_key, identity and origin have no key, as they are set while the program runs.
const engine::FieldTable<RunEffect> RunEffect::fields{{"label", &RunEffect::label},
                                                      {"event_id", &RunEffect::event_id},
                                                      {"gate", &RunEffect::gate},
                                                      {"extra_event_ids", &RunEffect::extra_event_ids}};

}  // namespace game
