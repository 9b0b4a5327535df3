/*
 * Answers questions about the run from the player passed in or from GameState, keeping no state of
 * its own. The queries on GameState test for null first, so a missing player, manager or boss
 * gives null, false or 0.
 */
#include "src/hud/hud_player_link.h"

#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/boss_controller.h"
#include "src/enemies/enemy.h"
#include "src/hud/game_hud.h"
#include "src/scene/player.h"

namespace game {

bool HudPlayerLink::InSecondWeaponState(const Player& player) { return player.alt_fire_layout; }

bool HudPlayerLink::NoContinue(const Player& player) { return !player.level_up_enabled; }

bool HudPlayerLink::ContinuePending(const Player& player) { return player.flush_queued_level_ups; }

GameHud* HudPlayerLink::RunHud() {
  Player* player = GameState::player.get();
  return player != nullptr ? player->hud.get() : nullptr;
}

bool HudPlayerLink::IsModeFifteen() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr && static_cast<int>(manager->mode) == 15;
}

// Evaluated left to right, so health is read only once the boss and its body exist. A boss at
// exactly 0 health no longer counts, even while its object is still active.
bool HudPlayerLink::IsBossFight() {
  const BossController* boss = GameState::boss.get();
  return boss != nullptr && boss->game_object()->active_in_hierarchy() && boss->body && boss->body->health > 0.0f;
}

float HudPlayerLink::GetModeProgress() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr ? manager->GetModeProgress() : 0.0f;
}

void HudPlayerLink::ContinueAfterScreen(Player& player) {
  // One waiting level-up is enough to leave the HUD group as it is.
  if (player.queued_level_ups > 0) return;
  if (GameHud* hud = player.hud.get()) hud->EnableHudGroup();
}

}  // namespace game
