/*
 * Keeps the hand's on flag and switches the matching HUD marker through the current player.
 * Animation messages reach Set and Clear through the message table.
 */
#include "src/weapon_kinds/hand_indicator.h"

#include "engine/core/component_registry.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"

namespace game {

void HandIndicator::Set(bool value) {
  on = value;
  if (value) ShowMarker(true);
}

void HandIndicator::Clear() {
  on = false;
  ShowMarker(false);
}

// Without a player, HUD or marker nothing is shown, yet the callers have already stored the flag,
// so it does not depend on the HUD.
void HandIndicator::ShowMarker(bool shown) const {
  PlayerController* player = PlayerController::Current();
  GameHud* hud = player != nullptr ? player->hud.get() : nullptr;
  if (hud == nullptr) return;
  const engine::Ref<engine::GameObject>& marker = side ? hud->hand_marker_b : hud->hand_marker_a;
  if (marker) marker->SetActive(shown);
}

ENGINE_COMPONENT(HandIndicator);

const engine::FieldTable<HandIndicator> HandIndicator::fields{{"on", &HandIndicator::on},
                                                              {"side", &HandIndicator::side}};

const engine::MessageTable<HandIndicator> HandIndicator::messages{{"Set", &HandIndicator::SetEntry},
                                                                  {"Clear", &HandIndicator::Clear}};

}  // namespace game
