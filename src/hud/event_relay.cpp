/*
 * Binds five events and the five methods that invoke them to text names, one table for the fields
 * and one for the messages, so that FireN reaches eventN.
 */
#include "src/hud/event_relay.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<EventRelay> EventRelay::fields{{"event1", &EventRelay::event1},
                                                        {"event2", &EventRelay::event2},
                                                        {"event3", &EventRelay::event3},
                                                        {"event4", &EventRelay::event4},
                                                        {"event5", &EventRelay::event5}};
// The quoted names are separate from the C++ identifiers, so renaming a method leaves its lookup
// name as it was.
const engine::MessageTable<EventRelay> EventRelay::messages{{"Fire1", &EventRelay::Fire1},
                                                            {"Fire2", &EventRelay::Fire2},
                                                            {"Fire3", &EventRelay::Fire3},
                                                            {"Fire4", &EventRelay::Fire4},
                                                            {"Fire5", &EventRelay::Fire5}};
ENGINE_COMPONENT(EventRelay);

}  // namespace game
