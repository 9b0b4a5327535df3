/*
 * Snaps the attached object onto the anchor whenever a collider with the player's tag enters, and
 * does nothing if either reference is unset.
 */
#include "src/arena/attach_on_enter.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<AttachOnEnter> AttachOnEnter::fields{{"anchor", &AttachOnEnter::anchor},
                                                              {"attached", &AttachOnEnter::attached}};
ENGINE_COMPONENT(AttachOnEnter);

void AttachOnEnter::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !anchor || !attached || other->game_object()->tag() != EnemyManager::kPlayerTag) return;
  attached->SetParent(anchor->transform());
  // Local values are relative to the parent, so they are zeroed only after SetParent.
  attached->set_local_position({0, 0, 0});
  attached->set_local_rotation(engine::Quaternion::identity());
  attached->game_object()->SetActive(true);
}

}  // namespace game
