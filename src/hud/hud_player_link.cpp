#include "src/hud/hud_player_link.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/boss_controller.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/run/character_stats.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr float kBaseMaxHealth = 100.0f;
constexpr int kMaxHealthKey = 2;
constexpr int kNoHitWindowKey = 12;
constexpr int kNoHitCapKey = 98;
constexpr float kNoHitWindow = 2.5f;
constexpr float kNoHitBonusPerKill = 0.001f;
constexpr float kNoHitBonusCap = 0.3f;

float NoHitCount(const PlayerController& player) {
  return static_cast<float>(PlayerController::DecodeCounter(player.no_hit_counter));
}

}  // namespace

float HudPlayerLink::GetMaxHealth(const PlayerController&) {
  return std::max(1.0f, RunModifiers::GetModifiedStat(kBaseMaxHealth, kMaxHealthKey, true));
}

int HudPlayerLink::GetRunSeconds(const PlayerController& player) { return static_cast<int>(player.run_time); }

float HudPlayerLink::GetNoHitBonus(const PlayerController& player) {
  return std::min(NoHitCount(player) * kNoHitBonusPerKill, kNoHitBonusCap);
}

float HudPlayerLink::GetNoHitBonusCapped(const PlayerController& player) {
  return std::min(NoHitCount(player) * kNoHitBonusPerKill,
                  RunModifiers::GetModifiedStat(kNoHitBonusCap, kNoHitCapKey, true));
}

float HudPlayerLink::GetAbilityChargeRateA(const PlayerController&) {
  return RunModifiers::GetModifiedStat(kNoHitWindow + CharacterStats::GetNoHitWindowBonus(), kNoHitWindowKey, true);
}

int HudPlayerLink::CountWeaponsInGroupsA(const PlayerController& player) {
  int n = 0;
  for (int g = 0; g < 2; ++g) {
    for (const auto& w : player.weapons[static_cast<std::size_t>(g)]) {
      if (w) ++n;
    }
  }
  return n;
}

float HudPlayerLink::GetWeaponValueSum(const PlayerController& player) {
  float sum = 0.0f;
  for (const auto& group : player.weapons) {
    for (const auto& w : group) {
      if (w && w->active_time_total > 0.0f) sum += w->damage_total / w->active_time_total;
    }
  }
  return sum;
}

bool HudPlayerLink::HidesSwapHint(const PlayerController&) { return false; }

bool HudPlayerLink::InSecondWeaponState(const PlayerController& player) { return player.alt_fire_layout; }

bool HudPlayerLink::NoContinue(const PlayerController& player) { return !player.level_up_enabled; }

bool HudPlayerLink::ContinuePending(const PlayerController& player) { return player.flush_queued_level_ups; }

bool HudPlayerLink::IsModeFifteen() {
  const GameManager* manager = GameState::game_manager.get();
  return manager != nullptr && static_cast<int>(manager->mode) == 15;
}

bool HudPlayerLink::IsBossFight() {
  const BossController* boss = GameState::boss.get();
  return boss != nullptr && boss->game_object()->active_in_hierarchy() && boss->health > 0.0f;
}

float HudPlayerLink::GetModeProgress() {
  const GameManager* manager = GameState::game_manager.get();
  if (manager == nullptr) return 0.0f;
  ModeProgressInputs in;
  if (const PlayerController* player = GameState::player.get()) {
    in.player_progress = player->furthest_z;
    in.run_seconds = GetRunSeconds(*player);
  }
  if (const BossController* boss = GameState::boss.get()) {
    in.boss_active = boss->game_object()->active_in_hierarchy();
    in.boss_health = boss->health;
    in.boss_max_health = boss->max_health;
  }
  return manager->GetModeProgress(in);
}

void HudPlayerLink::Resume(PlayerController& player) {
  player.paused = false;
  player.pause_pending = false;
  engine::Time::set_time_scale(1.0f);
  if (GameHud* hud = player.hud.get()) {
    hud->ClosePauseMenu();
    hud->ShowHudGroup();
  }
}

void HudPlayerLink::FinishRunAndSave(PlayerController& player, bool quiet) {
  if (GameHud* hud = player.hud.get(); hud != nullptr && !quiet) {
    hud->ShowEndScreen();
    hud->ShowRunSummary();
  }
  GameState::SaveGame(-1);
}

void HudPlayerLink::ContinueAfterScreen(PlayerController& player) {
  if (player.queued_level_ups > 0) return;
  if (GameHud* hud = player.hud.get()) hud->EnableHudGroup();
}

}  // namespace game
