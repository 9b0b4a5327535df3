#pragma once
// The corridor's exit: once armed by a scene event it takes over the player for the scripted exit.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class PlayerSequenceObject : public engine::Behaviour {
 public:
  bool running = false;
  bool armed = false;

  void Awake() override;
  // Arms the exit; the next time the player reaches it the sequence runs.
  void MarkTriggered() { armed = true; }

  static const engine::FieldTable<PlayerSequenceObject> fields;
};

// The boss stages' gate between the arena and the corridor: a trigger zone arms it, and while it is
// blocked the sequence cannot start.
class SequenceGate : public engine::Behaviour {
 public:
  bool armed = false;
  bool blocked = false;

  static const engine::FieldTable<SequenceGate> fields;
};

}  // namespace game
