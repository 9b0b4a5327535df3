#include "src/hud/trigger_flag_reset.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<TriggerFlagReset> TriggerFlagReset::fields{{"triggerTag", &TriggerFlagReset::triggerTag}};
ENGINE_COMPONENT(TriggerFlagReset);

void TriggerFlagReset::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->CompareTag(triggerTag)) return;
  // The player's on-mover flag is what keeps the mover within its lead of the player.
  if (PlayerMovement* player = CurrentPlayerMovement()) player->on_mover = false;
}

}  // namespace game
