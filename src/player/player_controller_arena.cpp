// The player in the arena: the pickups its trigger touches.
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "src/arena/pickup.h"
#include "src/player/player_controller.h"

namespace game {

void PlayerController::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other) return;
  engine::Ref<Pickup> pickup = other->GetComponent<Pickup>();
  if (!pickup || !pickup->game_object()->active_self()) return;
  if (pickup->IsExperienceKind()) CollectExperienceDrop(pickup);
}

}  // namespace game
