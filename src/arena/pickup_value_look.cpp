/*
 * Picks one of three model children by the owner's value on the first Update that finds an owner,
 * then ignores later value changes.
 */
#include "src/arena/pickup_value_look.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "src/arena/pickup.h"

namespace game {

const engine::FieldTable<PickupValueLook> PickupValueLook::fields{{"owner_pickup", &PickupValueLook::owner_pickup}};
ENGINE_COMPONENT(PickupValueLook);

void PickupValueLook::Update() {
  if (look_chosen || !owner_pickup) return;
  engine::Transform& t = *transform();
  // 10 and up shows child 0, 2 to 9 child 1, the rest child 2.
  const int shown = owner_pickup->value > 9 ? 0 : owner_pickup->value >= 2 ? 1 : 2;
  for (int i = 0; i < 3 && i < t.child_count(); ++i) t.GetChild(i)->game_object()->SetActive(i == shown);
  look_chosen = true;
}

}  // namespace game
