#pragma once
// A trigger that, entered by an object of its tag, stops the game manager's level mover from
// following the player.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class TriggerFlagReset : public engine::Behaviour {
 public:
  std::string triggerTag = "Player";

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<TriggerFlagReset> fields;
};

}  // namespace game
