/*
 * Tracks a fixed list of enemies until all are defeated. Activate must run first, since Update
 * does nothing before it; from then on each frame recounts the list, reports progress to the HUD
 * and completes the objective once.
 */
#include "src/arena/destroy_targets_objective.h"

#include "engine/core/component_registry.h"
#include "engine/math/layer_mask.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/arena/objective_completion.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/scene/hud_notices.h"

namespace game {

const engine::FieldTable<DestroyTargetsObjective> DestroyTargetsObjective::fields{
    {"targets", &DestroyTargetsObjective::targets}, {"gate_animators", &DestroyTargetsObjective::gate_animators}};
ENGINE_COMPONENT(DestroyTargetsObjective);

void DestroyTargetsObjective::Activate() {
  if (active) return;
  active = true;
  const int layer = engine::LayerMask::NameToLayer(kTargetLayer);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    Enemy* target = targets[i].get();
    if (target != nullptr) {
      if (target->animator) target->animator->SetTrigger(kAwakenTrigger);
      // NameToLayer gives -1 for an unknown layer name, and the renderer then keeps its own layer.
      if (target->body_renderer && layer >= 0) target->body_renderer->game_object()->set_layer(layer);
    }
    // Gates pair with targets by index; a gate opens even if its target is missing, and a shorter
    // gate list is allowed.
    if (i < gate_animators.size() && gate_animators[i]) gate_animators[i]->SetTrigger(kGateOpenTrigger);
  }
  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && points->arena_spawner) points->arena_spawner->DeactivateAllPoints();
}

void DestroyTargetsObjective::Update() {
  if (!active) return;
  defeated_count = 0;
  for (const engine::Ref<Enemy>& target : targets) {
    // A target the scene lost counts as defeated: nothing can defeat it any more.
    if (!target || target->is_inactive) ++defeated_count;
  }
  const int n = static_cast<int>(targets.size());
  HudNotices::progress_count.Invoke(n - defeated_count, n);
  // An empty list gives 0 == 0 and completes on the first update after activation.
  if (!done && defeated_count == n) {
    done = true;
    ObjectiveCompletion::Complete(true);
  }
}

}  // namespace game
