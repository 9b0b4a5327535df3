// Level-ups and the experience requirement, the soft limits of the main groups, gold, the run
// score and shields; and the player's own area damage.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/hud/fill_bar_marker.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/unlock_registry.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// The unlocks whose progress is the profile's best run score.
constexpr int kBestScoreUnlockGroup = 75;

bool Active(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }
float Stat(float base, int key) { return RunModifiers::GetModifiedStat(base, key, true); }

// The new requirement after a level-up with g = queued level-ups + level before it.
int NextRequirement(int r, int g) {
  // The experience curve modifier ignores r and rebuilds the requirement from g alone, so it can
  // switch on in mid-run without carrying over an earlier value. For g = 7 the loop adds six ones
  // and a two to 3, which makes 11 before the modifier is applied and the result rounded up.
  if (GameState::IsVariantB()) {
    if (Active(kModExperienceCurve)) {
      int m = 3;
      for (int i = 0; i < g; ++i) m += 1 + i / 6;
      return static_cast<int>(std::ceil(Stat(static_cast<float>(m), kModExperienceCurve)));
    }
    return g >= 2 ? r + 1 + g / 6 : r + 1;
  }
  // The terms add up instead of replacing each other, so each threshold steepens the curve. At g =
  // 7 the step is 7, at g = 11 it is 15 + 2 = 17, and at g = 20 it is 33 + 20 + 18 + 4 = 75.
  int next = g >= 7 ? r + 2 * g - 7 : r + 5;
  if (g >= 11) next += 2 * g - 20;
  if (g >= 15) next += 3 * g - 42;
  if (g >= 20) next += 4 * g - 76;
  return next;
}

void ShowShields(const PlayerController& p) {
  if (!p.hud) return;
  if (p.hud->shieldPanel && !p.hud->shieldPanel->active_self()) p.hud->shieldPanel->SetActive(true);
  if (p.hud->shieldBar && !p.hud->shieldBar->game_object()->active_self()) p.hud->shieldBar->game_object()->SetActive(true);
}

}  // namespace

void PlayerController::CheckLevelUp() {
  bool from_bonus = false;
  // A bonus level pays for itself by adding one full requirement, which is taken off again below:
  // 4 of 10 becomes 14, then 4 once more. If a condition below holds the level-up back, the added
  // experience stays, so the next call does not spend a second bonus level.
  if (bonus_levels >= 1 && experience < static_cast<float>(experience_needed)) {
    --bonus_levels;
    experience += static_cast<float>(experience_needed);
    from_bonus = true;
  }
  const PoolManager* pool = GameState::pool_manager.get();
  // A screen opened earlier in the frame (the shop, the pause menu) has the run paused already: the
  // level-up waits until it closes rather than opening over it.
  if (experience < static_cast<float>(experience_needed) || cam_fx_flag || (hud && hud->pickupPanel && hud->pickupPanel->active_self()) ||
      (pool != nullptr && pool->pickup_in_flight) || shop_queue_blocked || level_up_hold > 0.0f || paused)
    return;
  // The old requirement is booked and subtracted before it is replaced, and any surplus stays for
  // the next call, since one call takes at most one level-up. The new requirement is worked out
  // before the queue or the level grows, as NextRequirement expects.
  experience_spent += static_cast<float>(experience_needed);
  experience -= static_cast<float>(experience_needed);
  experience_needed = NextRequirement(experience_needed, queued_level_ups + level);
  if (GameState::options.option_flag_6 && !Active(kModAutoBuy)) {
    ++queued_level_ups;
    if (hud) hud->ShowShopPrompt();
  } else {
    GainLevel();
    OpenLevelUp();
  }
  if (hud) hud->SetExperienceBar(experience_needed > 0 ? experience / static_cast<float>(experience_needed) : 0.0f);
  // The chance is in percent. A level-up paid for by a bonus level does not roll, so bonus levels
  // cannot chain.
  if (!from_bonus) {
    const float chance = Stat(0.0f, kModExtraLevelChance);
    if (chance != 0.0f && engine::Random::value() < chance / 100.0f) ++bonus_levels;
  }
  if (!GameState::IsVariantB()) {
    // Waiting level-ups count here: level 8 with two queued gives 10 and unlocks achievement 7.
    // The best level below counts only levels already taken.
    const int h = queued_level_ups + level;
    constexpr std::array<std::pair<int, int>, 5> kLevelAchievements{{{10, 7}, {15, 8}, {18, 9}, {25, 10}, {30, 11}}};
    for (const auto& [at, achievement] : kLevelAchievements)
      if (h == at) AchievementRegistry::Unlock(AchievementId{achievement});
  }
  int& best_level = GameState::stats.stat_21;  // the profile's best level, read by the level achievements
  best_level = std::max(best_level, level);
}

// Of the n screens the modifier grants, used are taken as already shown. With n = 3 and used = 1,
// two join the queue and a screen opens at once. weapon_bonus_levels marks how many queued entries
// give a choice without raising the level.
void PlayerController::GrantWeaponBonusLevels(int weapon_id, int used) {
  const int n = static_cast<int>(Stat(0.0f, kModBonusWeaponLevels));
  if (n <= 0) return;
  weapon_bonus_source = weapon_id;
  weapon_bonus_levels = n - used;
  if (weapon_bonus_levels > 0) {
    queued_level_ups += weapon_bonus_levels;
    OpenLevelUp();
  }
}

int PlayerController::GetLevelThreshold(int index, bool second) const {
  const auto& table = second ? group1_limit_table : group0_limit_table;
  if (index < 0 || index >= static_cast<int>(table.size())) return 0;
  return table[static_cast<std::size_t>(index)].level;
}

void PlayerController::UpdateLevelScaledLimits() {
  if (Active(kModFullWeaponGroups)) {
    group0_limit = 5;
    group1_limit = 5;
    return;
  }
  const int reached = std::min(level, 16);
  // Starting from the current limit means that a limit never falls here and that the order of the
  // table's entries does not matter. Levels count up to 16, so an entry above that has no effect.
  auto limit_of = [reached](const std::array<LevelLimit, 5>& table, int current) {
    int value = current;
    for (const LevelLimit& entry : table)
      if (entry.level <= reached) value = std::max(value, entry.value);
    return value;
  };
  group0_limit = limit_of(group0_limit_table, group0_limit);
  group1_limit = limit_of(group1_limit_table, group1_limit);
}

void PlayerController::AddGold(int whole, float fraction) {
  gold_fraction += fraction;
  if (gold_fraction >= 1.0f) {
    gold_fraction -= 1.0f;
    whole += 1;
  }
  gold += whole;
  if (whole < 0) gold_spent += -whole;
  if (whole > 0) gold_earned += whole;
  if (gold < 0) gold = 0;
}

void PlayerController::AddRunScore(float amount) {
  run_score += Stat(amount, kModScoreGain);
  // A score that ends at zero or below is set to 100, so the text and the best-score check never
  // see a negative value.
  if (run_score <= 0.0f) run_score = 100.0f;
  if (hud) Localization::SetText(hud->scoreText, "hud_run_score", {Localization::FormatInt(static_cast<int>(run_score))});
  float& best = GameState::stats.stat_59;  // the profile's best run score
  if (run_score > best) {
    best = run_score;
    UnlockRegistry::CheckGroup(kBestScoreUnlockGroup);
  }
}

void PlayerController::AddShieldAmount(float amount) {
  // The bar's reference grows by what the pool gained, so that a full shield never reads above full.
  const float gained = Stat(amount, kModShieldGain);
  shield_pool += gained;
  ShowShields(*this);
  shield_total += gained;
  AbsorbWithShield(0.0f);
}

// Layers fill the array from the front, and shield_layer_count is the next free index. When the
// array is full the new layer is dropped without a change to the totals.
void PlayerController::AddShieldLayer(float amount, float duration) {
  if (shield_layer_count >= static_cast<int>(shield_layers.size())) return;
  ShieldLayer& layer = shield_layers[static_cast<std::size_t>(shield_layer_count)];
  layer.amount = Stat(amount, kModShieldGain);
  layer.time_left = duration;
  layer.initial_amount = layer.amount;
  ++shield_layer_count;
  shield_total += layer.initial_amount;
  ShowShields(*this);
  AbsorbWithShield(0.0f);
}

float PlayerController::GetShieldGain(float amount) const { return Stat(amount, kModShieldGain); }

// A row may be shorter than its group's capacity, so slots past its end count as empty along with
// null entries. A capacity of 4 with three entries, one of them null, gives 2.
int PlayerController::EmptySlotCount() const {
  int empty = 0;
  for (int g = 0; g < kGroupCount; ++g) {
    const auto& row = weapons[static_cast<std::size_t>(g)];
    const int capacity = group_capacity[static_cast<std::size_t>(g)];
    for (int s = 0; s < capacity; ++s)
      if (s >= static_cast<int>(row.size()) || !row[static_cast<std::size_t>(s)]) ++empty;
  }
  return empty;
}

}  // namespace game
