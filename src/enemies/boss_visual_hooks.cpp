#include "src/enemies/boss_visual_hooks.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/part_boss_group.h"
#include "src/scene/game_manager_view.h"

namespace game {

const engine::FieldTable<BossVisualHooks> BossVisualHooks::fields{
    {"hit_collider", &BossVisualHooks::hit_collider},
    {"owner", &BossVisualHooks::owner},
    {"animator", &BossVisualHooks::animator},
    {"alive_object", &BossVisualHooks::alive_object},
    {"group_index", &BossVisualHooks::group_index},
};
ENGINE_COMPONENT(BossVisualHooks);

void BossVisualHooks::PlayHitReaction() {
  if (dead || !animator) return;
  animator->SetTrigger(kAttackTrigger);
}

void BossVisualHooks::PlayRandomTrigger() {
  if (!animator) return;
  animator->SetTrigger(engine::Random::Range(0, 2) == 1 ? kHitTriggerA : kHitTriggerB);
}

void BossVisualHooks::HideParts() {
  if (dead) return;
  dead = true;
  if (alive_object) alive_object->SetActive(false);
  if (hit_collider) hit_collider->set_enabled(false);
  if (owner) owner->dot_per_tick = 0;
  const GameManagerView* gm = GameManagerView::Current();
  if (gm != nullptr && gm->part_boss_group) gm->part_boss_group->OnPartFinished(group_index);
}

void BossVisualHooks::SwapMaterials() {
  death_started = true;
  if (animator) animator->SetTrigger(kDeathTrigger);
}

}  // namespace game
