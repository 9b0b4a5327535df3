#pragma once
// The amount look of a pickup's model: its first three children are the large, medium and small
// looks, one of which is shown by the owner's value, chosen once per component life.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class Pickup;

class PickupValueLook : public engine::Behaviour {
 public:
  engine::Ref<Pickup> owner_pickup;
  bool look_chosen = false;

  void Update() override;

  static const engine::FieldTable<PickupValueLook> fields;
};

}  // namespace game
