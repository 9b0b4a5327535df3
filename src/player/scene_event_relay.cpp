/*
 * Connects named scene events to the boss, the player, the sound player and the enemy pool. Each
 * handler looks its object up at the moment the event fires and keeps no reference, so a handler
 * holds no state and the events need no set order among themselves.
 */
#include "src/player/scene_event_relay.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"

namespace game {

// The strings are the names that scene events use, so they must keep matching the scene data when
// a method is renamed.
const engine::MessageTable<SceneEventRelay> SceneEventRelay::messages{
    {"ResetModeObjects", &SceneEventRelay::ResetModeObjects},
    {"ActivateBossPart", &SceneEventRelay::ActivateBossPart},
    {"PlayBossShake", &SceneEventRelay::PlayBossShake},
    {"ResetBossOnSpawn", &SceneEventRelay::ResetBossOnSpawn},
    {"PlayCueSound", &SceneEventRelay::PlayCueSound},
    {"FinishRunUnlessPanelShown", &SceneEventRelay::FinishRunUnlessPanelShown},
    {"ShowPlayerRevealObject", &SceneEventRelay::ShowPlayerRevealObject},
    {"RecycleParentEnemy", &SceneEventRelay::RecycleParentEnemy}};
ENGINE_COMPONENT(SceneEventRelay);

namespace {

// The events fire in scenes that hold these objects; a scene without one is set up wrongly, and the
// event then does nothing.
BossController* StageBoss() {
  GameManager* gm = GameState::game_manager.get();
  return gm != nullptr ? gm->boss.get() : nullptr;
}

PlayerController* LivePlayer() { return PlayerController::Current(); }

void Play(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, 1.0f);
}

}  // namespace

void SceneEventRelay::ResetModeObjects() {
  if (GameManager* gm = GameState::game_manager.get()) gm->ResetModeObjects();
}

void SceneEventRelay::ActivateBossPart() {
  if (BossController* boss = StageBoss()) boss->ActivatePart();
}

void SceneEventRelay::PlayBossShake() {
  BossController* boss = StageBoss();
  // The shake profile comes from the boss and the camera from the player, so both must exist.
  if (PlayerController* player = LivePlayer(); boss != nullptr && player != nullptr)
    player->TriggerCameraShake(boss->cue_shake, false);
}

void SceneEventRelay::ResetBossOnSpawn() {
  if (BossController* boss = StageBoss()) boss->ResetOnSpawn();
}

void SceneEventRelay::PlayCueSound() { Play(kCueSound); }

void SceneEventRelay::FinishRunUnlessPanelShown() {
  PlayerController* player = LivePlayer();
  if (player == nullptr) return;
  const GameHud* hud = player->hud.get();
  // Only a panel that is really showing holds the run open; a missing HUD or a missing panel does
  // not block the end.
  if (hud != nullptr && hud->finish_guard && hud->finish_guard->active_in_hierarchy()) return;
  player->FinishRun();
}

void SceneEventRelay::ShowPlayerRevealObject() {
  PlayerController* player = LivePlayer();
  if (player == nullptr) return;
  // The reveal object is optional: without it the sound still plays, but without a player neither
  // happens.
  if (player->reveal_object) player->reveal_object->SetActive(true);
  Play(kRevealSound);
}

void SceneEventRelay::RecycleParentEnemy() {
  // Only the direct parent is searched, so the relay must sit immediately below the object that
  // carries the Enemy component.
  const engine::Ref<engine::Transform> parent = transform()->parent();
  const engine::Ref<Enemy> enemy = parent ? parent->GetComponent<Enemy>() : engine::Ref<Enemy>{};
  if (!enemy) return;
  if (EnemyManager* em = GameState::enemy_manager.get()) em->RecycleEnemy(enemy);
}

}  // namespace game
