/*
 * Registers this controller in GameState as the current boss and gives it its dead look: death
 * material on the renderers, death animation, and the listed parts hidden.
 */
#include "src/enemy_kinds/boss_controller.h"

#include "src/core/game_state.h"

namespace game {

void BossController::Awake() { GameState::boss = engine::Ref<BossController>(this); }

void BossController::ApplyDeathLook() {
  for (const engine::Ref<engine::Renderer>& r : renderers)
    if (r && death_material) r->set_shared_material(death_material);
  if (animator) animator->SetTrigger(death_trigger);
  for (const engine::Ref<engine::GameObject>& part : parts)
    if (part) part->SetActive(false);
}

ENGINE_COMPONENT(BossController);

}  // namespace game
