#pragma once
// Five content-wired events that UI events and animation events fire by name.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"

namespace game {

class EventRelay : public engine::Behaviour {
 public:
  engine::Event<> event1;
  engine::Event<> event2;
  engine::Event<> event3;
  engine::Event<> event4;
  engine::Event<> event5;

  void Fire1() { event1.Invoke(); }
  void Fire2() { event2.Invoke(); }
  void Fire3() { event3.Invoke(); }
  void Fire4() { event4.Invoke(); }
  void Fire5() { event5.Invoke(); }

  static const engine::FieldTable<EventRelay> fields;
  static const engine::MessageTable<EventRelay> messages;
};

}  // namespace game
