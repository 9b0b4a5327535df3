/*
 * Leads the player out in stages, each started by the one before. Activate enables the trigger,
 * entering it starts a forced move, and the end of that move enables the exit animator. Update
 * then watches the animation and completes the stage near its end. The animator's enabled state
 * doubles as the marker of the last stage, so it has to stay off until then.
 */
#include "src/arena/level_exit.h"

#include "engine/core/component_registry.h"
#include "engine/physics/collider.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<LevelExit> LevelExit::fields{
    {"closed_object_a", &LevelExit::closed_object_a}, {"closed_object_b", &LevelExit::closed_object_b},
    {"unused_reference_a", &LevelExit::unused_reference_a}, {"exit_point", &LevelExit::exit_point},
    {"unused_reference_b", &LevelExit::unused_reference_b}, {"exit_animator", &LevelExit::exit_animator}};
ENGINE_COMPONENT(LevelExit);

void LevelExit::Awake() {
  // An exit activated before its Awake runs stays open; without this check its trigger would be
  // shut again.
  if (activated) return;
  if (engine::Ref<engine::Collider> trigger = GetComponent<engine::Collider>()) trigger->set_enabled(false);
  if (exit_animator) exit_animator->set_enabled(false);
}

void LevelExit::Activate() {
  if (activated) return;
  activated = true;
  if (closed_object_a) closed_object_a->SetActive(false);
  if (closed_object_b) closed_object_b->SetActive(false);
  if (engine::Ref<engine::Collider> trigger = GetComponent<engine::Collider>()) trigger->set_enabled(true);
}

void LevelExit::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->CompareTag(EnemyManager::kPlayerTag)) return;
  Player* player = GameState::player.get();
  // Leaves before anything has changed, so the trigger stays enabled and a later entry can still
  // succeed.
  if (player == nullptr || !exit_point) return;
  // The forced move runs at a rate of progress per second.
  player->StartForcedMove(exit_point->position(), 1.0f / kMoveSeconds);
  entered = true;
  // The trigger goes off at once, so stepping out and in again cannot restart the move.
  if (engine::Ref<engine::Collider> trigger = GetComponent<engine::Collider>()) trigger->set_enabled(false);
  player->exit_sequence = true;
  if (GameManager* gm = GameState::game_manager.get()) gm->objective_done_9 = true;
}

void LevelExit::Update() {
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  // Waits until the forced move is over. Clearing entered makes this handover run once per entry.
  if (entered && !player->forced_move_active) {
    entered = false;
    if (exit_animator) exit_animator->set_enabled(true);
    player->set_enabled(false);
    if (player->camera) player->camera->game_object()->SetActive(false);
    if (HudView* hud = player->hud_view()) hud->HideHudGroup();
  }
  if (exit_animator && exit_animator->enabled() &&
      exit_animator->GetCurrentAnimatorStateInfo(0).normalized_time > kCompleteAt) {
    // The player was disabled for the animation and is enabled again before the stage is completed
    // on it.
    player->set_enabled(true);
    player->CompleteStage();
  }
}

}  // namespace game
