#include "src/player/player_controller.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/weapons/weapon_base.h"

namespace game {

int PlayerController::CountWeaponsWithTrait(int k) const {
  int n = 0;
  for (const auto& row : weapons) {
    for (const engine::Ref<WeaponBase>& weapon : row) {
      // An empty slot holds nothing or a destroyed object.
      if (WeaponBase* w = weapon.get(); w != nullptr && w->UpgradeCount(k) > 0) ++n;
    }
  }
  return n;
}

int PlayerController::CountWeaponsWithTrait13() {
  PlayerController* player = GameState::player.get();
  return player != nullptr ? player->CountWeaponsWithTrait(13) : 0;
}

ENGINE_COMPONENT(PlayerController);

}  // namespace game
