#include "src/enemies/boss_controller.h"

#include "engine/core/component_registry.h"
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

const engine::FieldTable<BossController> BossController::fields{{"health", &BossController::health},
                                                                {"max_health", &BossController::max_health},
                                                                {"arena_object", &BossController::arena_object},
                                                                {"push_direction", &BossController::push_direction},
                                                                {"push_strength", &BossController::push_strength},
                                                                {"shake_profile", &BossController::shake_profile},
                                                                {"renderers", &BossController::renderers},
                                                                {"death_material", &BossController::death_material},
                                                                {"animator", &BossController::animator},
                                                                {"death_trigger", &BossController::death_trigger},
                                                                {"parts", &BossController::parts}};

}  // namespace game
