// The notices and the ability fill that the enemy update and the enemy framework drive.
#include <algorithm>
#include <string>

#include "src/hud/game_hud.h"

namespace game {

void GameHud::ShowWorldNotice(std::string_view text) {
  world_notice_text = std::string(text);
  if (world_notice) world_notice->SetActive(true);
}

void GameHud::HideWorldNotice() {
  if (world_notice) world_notice->SetActive(false);
}

void GameHud::SetAbilityChargeFill(float fill) { ability_charge_fill = std::clamp(fill, 0.0f, 1.0f); }

}  // namespace game
