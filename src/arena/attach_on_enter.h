#pragma once
// When the player enters the trigger, parents the prepared object to the anchor and shows it (on
// every entry).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"

namespace game {

class AttachOnEnter : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> anchor;
  engine::Ref<engine::Transform> attached;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<AttachOnEnter> fields;
};

}  // namespace game
