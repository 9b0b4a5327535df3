/*
 * Picks one run-item id in two stages: first a rarity, then an even pick among the eligible items
 * of that rarity. RollItem starts from the host's level, which luck can raise in variant B, and
 * SetRarityWeights turns it into weights. Each full roll rebuilds blocked_stat_groups and
 * candidates before the rarity is drawn. Bonus, shop chance, pickup lift or force_top then move
 * that rarity, and an empty list sends the pick to another rarity or to FallbackItem. The count
 * behind the shop chance lives in GameState, not in the pool.
 */
#include <algorithm>
#include <array>

#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/run_item_table.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

// Luck lifts the level no further than this; the later rows of table B need a host level that is
// already higher.
constexpr int kLuckLevelCap = 16;
constexpr int kEvenRarityKey = 50;
constexpr int kStatGroupKey = 57;
constexpr int kStatGroupTwoOffKey = 78;
constexpr int kSpecialKindKey = 166;
constexpr int kExtraChanceKey = 197;

// A returned record with stat key 0, the None key, counts as no match.
bool IsActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The fall-back answer of a roll with nothing to pick: 1, 2, 3, 5 or 57.
int FallbackItem() {
  // The upper bound is exclusive, so the draw is 1 to 5; 4 becomes 5 and 5 becomes 57, each answer
  // being equally likely.
  const int v = engine::Random::Range(1, 6);
  if (v == 4) return 5;
  if (v == 5) return 57;
  return v;
}

}  // namespace

// Columns are rarities 0 to 4. Rarity 5 has no weight and is reached only through the shop chance
// or force_top. Keep each row's sum at 1, because RollItem gives rarity 0 whatever the other four
// leave.
const std::array<std::array<float, 5>, 16>& ItemPool::WeightTableA() {
  static const std::array<std::array<float, 5>, 16> table{{
      {0.999f, 0.001f, 0.0f, 0.0f, 0.0f},   {0.999f, 0.001f, 0.0f, 0.0f, 0.0f},
      {0.989f, 0.01f, 0.001f, 0.0f, 0.0f},  {0.794f, 0.2f, 0.005f, 0.001f, 0.0f},
      {0.54f, 0.45f, 0.007f, 0.002f, 0.001f}, {0.395f, 0.59f, 0.01f, 0.003f, 0.002f},
      {0.192f, 0.65f, 0.15f, 0.005f, 0.003f}, {0.108f, 0.6f, 0.28f, 0.007f, 0.005f},
      {0.093f, 0.49f, 0.4f, 0.01f, 0.007f}, {0.061f, 0.35f, 0.38f, 0.2f, 0.009f},
      {0.05f, 0.25f, 0.35f, 0.34f, 0.01f},  {0.01f, 0.15f, 0.3f, 0.4f, 0.14f},
      {0.01f, 0.1f, 0.25f, 0.45f, 0.19f},   {0.01f, 0.07f, 0.23f, 0.42f, 0.27f},
      {0.01f, 0.05f, 0.15f, 0.37f, 0.42f},  {0.01f, 0.05f, 0.15f, 0.35f, 0.44f},
  }};
  return table;
}

const std::array<std::array<float, 5>, 36>& ItemPool::WeightTableB() {
  static const std::array<std::array<float, 5>, 36> table{{
      {0.998f, 0.001f, 0.0005f, 0.0004f, 0.0001f}, {0.998f, 0.001f, 0.0005f, 0.0004f, 0.0001f},
      {0.989f, 0.01f, 0.0005f, 0.0004f, 0.0001f},  {0.959f, 0.04f, 0.0005f, 0.0004f, 0.0001f},
      {0.938f, 0.06f, 0.001f, 0.0006f, 0.0004f},   {0.898f, 0.1f, 0.001f, 0.0006f, 0.0004f},
      {0.878f, 0.12f, 0.001f, 0.0006f, 0.0004f},   {0.85f, 0.134f, 0.01f, 0.005f, 0.001f},
      {0.829f, 0.155f, 0.01f, 0.005f, 0.001f},     {0.784f, 0.2f, 0.01f, 0.005f, 0.001f},
      {0.71f, 0.25f, 0.032f, 0.007f, 0.001f},      {0.664f, 0.274f, 0.05f, 0.007f, 0.005f},
      {0.613f, 0.3f, 0.075f, 0.007f, 0.005f},      {0.538f, 0.35f, 0.1f, 0.007f, 0.005f},
      {0.463f, 0.375f, 0.15f, 0.007f, 0.005f},     {0.404f, 0.4f, 0.181f, 0.01f, 0.005f},
      {0.37f, 0.413f, 0.2f, 0.01f, 0.007f},        {0.328f, 0.43f, 0.225f, 0.01f, 0.007f},
      {0.283f, 0.45f, 0.25f, 0.01f, 0.007f},       {0.2f, 0.5f, 0.27f, 0.023f, 0.007f},
      {0.15f, 0.463f, 0.35f, 0.03f, 0.007f},       {0.1f, 0.44f, 0.4f, 0.05f, 0.01f},
      {0.1f, 0.365f, 0.45f, 0.075f, 0.01f},        {0.1f, 0.305f, 0.475f, 0.1f, 0.02f},
      {0.1f, 0.25f, 0.5f, 0.12f, 0.03f},           {0.1f, 0.225f, 0.475f, 0.15f, 0.05f},
      {0.1f, 0.2f, 0.455f, 0.175f, 0.07f},         {0.1f, 0.18f, 0.445f, 0.19f, 0.085f},
      {0.1f, 0.16f, 0.415f, 0.225f, 0.1f},         {0.1f, 0.15f, 0.38f, 0.25f, 0.12f},
      {0.1f, 0.15f, 0.355f, 0.265f, 0.13f},        {0.1f, 0.15f, 0.33f, 0.27f, 0.15f},
      {0.1f, 0.15f, 0.315f, 0.275f, 0.16f},        {0.1f, 0.15f, 0.285f, 0.29f, 0.175f},
      {0.1f, 0.15f, 0.25f, 0.31f, 0.19f},          {0.1f, 0.15f, 0.25f, 0.3f, 0.2f},
  }};
  return table;
}

void ItemPool::SetRarityWeights(std::span<float> weights, int level, bool first_three_only) {
  if (weights.size() < 5) return;
  // Takes precedence over both tables and ignores the level, even a negative one.
  if (IsActive(kEvenRarityKey)) {
    std::fill(weights.begin(), weights.begin() + 5, 0.2f);
  } else if (GameState::IsVariantB()) {
    // The clamp is the index of the last row and must change with the table: level 40 reads row
    // 35.
    level = std::min(level, 35);
    if (level >= 0) std::copy(WeightTableB()[static_cast<std::size_t>(level)].begin(), WeightTableB()[static_cast<std::size_t>(level)].end(), weights.begin());
  } else {
    level = std::min(level, 15);
    if (level >= 0) std::copy(WeightTableA()[static_cast<std::size_t>(level)].begin(), WeightTableA()[static_cast<std::size_t>(level)].end(), weights.begin());
  }
  if (first_three_only) {
    weights[3] = 0.0f;
    weights[4] = 0.0f;
    // Row 9 of table A sums to 0.791 here, so 0.061, 0.35 and 0.38 become about 0.077, 0.442 and
    // 0.480. The zero test covers a caller's zeroed weights left unwritten by a negative level.
    const float s = weights[1] + weights[0] + weights[2];
    if (s != 0.0f) {
      weights[0] /= s;
      weights[1] /= s;
      weights[2] /= s;
    }
  }
}

int ItemPool::RollItem(const std::vector<int>* chosen, bool pickup, const std::vector<int>* allowed, int rarity_bonus,
                       bool force_top) {
  RunModifierHost* host = RunModifiers::host;
  // A run of game-mode kind 6 offers only its own item, before anything is drawn.
  if (host != nullptr && host->GetGameModeKind() == 6) return kModeSixItem;

  std::array<float, 5> weights{};
  int level = host != nullptr ? host->GetLevel() : 0;
  // Each won draw adds one level and allows another, and the first lost draw ends the climb. Luck
  // 30 wins roughly three draws in ten; luck 100 beats every draw and climbs to 16.
  if (GameState::IsVariantB() && level < kLuckLevelCap) {
    const float luck = static_cast<float>(host != nullptr ? host->GetLuck() : 0) * 0.01f;
    while (true) {
      const float r = engine::Random::Range(0.0f, 0.99f);
      if (!(luck > r)) break;
      ++level;
      if (level >= kLuckLevelCap) break;
    }
  }
  SetRarityWeights(weights, level, false);

  blocked_stat_groups.clear();
  blocked_stat_groups.push_back(0);
  if (IsActive(kStatGroupKey)) {
    blocked_stat_groups.push_back(1);
    if (!(GameState::IsVariantB() && IsActive(kStatGroupTwoOffKey))) blocked_stat_groups.push_back(2);
  }

  const bool special_active = IsActive(kSpecialKindKey);
  // One draw serves the whole roll, so every item is judged with the same extra_chance.
  bool extra_chance = false;
  if (special_active || pickup) {
    const float r = engine::Random::Range(0.0f, 0.9999f);
    extra_chance = RunModifiers::GetModifiedStat(20.0f, kExtraChanceKey, true) * 0.01f > r;
  }

  // Cleared even when there is no item table, so old candidates cannot be picked; clear() also
  // keeps the capacity for the next roll.
  for (std::vector<int>& list : candidates) list.clear();
  if (const RunItemDataTable* table = GameState::run_item_table.get()) {
    for (int id = 0; id < kItemIdCount; ++id) {
      const RunItemData* record = table->map.live_map().Get(RunItemId{id});
      if (record == nullptr || record->value == 0) continue;  // absent, or not available
      if (!IsEligible(id, *record, pickup, extra_chance, special_active, allowed, chosen)) continue;
      candidates[static_cast<std::size_t>(std::clamp(record->rarity, 0, kRarityCount - 1))].push_back(id);
    }
  }

  const float w1 = weights[1], w2 = weights[2], w3 = weights[3], w4 = weights[4];
  // With row 9 of table A the limits are 0.991, 0.791, 0.411 and 0.061, so a draw of 0.5 gives
  // rarity 2. All-zero weights give rarity 0.
  const float r = engine::Random::value();
  int rarity = 0;
  if (r > 1.0f - w4) {
    rarity = 4;
  } else if (r > 1.0f - w4 - w3) {
    rarity = 3;
  } else if (r > 1.0f - w4 - w3 - w2) {
    rarity = 2;
  } else if (r > 1.0f - w4 - w3 - w2 - w1) {
    rarity = 1;
  }

  // The bonus stops at 4: rarity 2 with bonus 3 gives 4, not 5.
  if (rarity_bonus >= 1 && rarity < 4) rarity = std::min(rarity + rarity_bonus, 4);

  if (!pickup) {
    // The chance is in percent and grows with the count and the rarity already drawn: rarity 3 at
    // count 10 gives 21, and rarity 4 at count 23 gives 71, cut to 70.
    const float n = static_cast<float>(GameState::runs_since_top_rarity);
    float c = 0.0f;
    switch (rarity) {
      case 0: c = 0.8f * n + 0.05f; break;
      case 1: c = n + 0.1f; break;
      case 2: c = 1.5f * n + 0.5f; break;
      case 3: c = 2.0f * n + 1.0f; break;
      default: c = 3.0f * n + 2.0f; break;
    }
    const float chance = std::min(70.0f, c);
    if (chance * 0.01f > engine::Random::value()) {
      rarity = kTopRarity;
      GameState::runs_since_top_rarity = 0;
    }
  } else if (rarity < 4) {
    ++rarity;
  }
  // Overrides every step above, and leaves runs_since_top_rarity as it is.
  if (force_top) rarity = kTopRarity;

  const std::vector<int>* pick = nullptr;
  // Lower rarities are tried before higher ones: for rarity 2 the order is 2, 1, 0, then 3, 4.
  for (int k = rarity; k >= 0 && pick == nullptr; --k)
    if (!candidates[static_cast<std::size_t>(k)].empty()) pick = &candidates[static_cast<std::size_t>(k)];
  // Stops short of rarity 5, so a lower roll never ends in a top-rarity item merely because the
  // other lists are empty.
  for (int k = rarity; k < kTopRarity && pick == nullptr; ++k)
    if (!candidates[static_cast<std::size_t>(k)].empty()) pick = &candidates[static_cast<std::size_t>(k)];
  if (pick != nullptr) {
    const int id = (*pick)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pick->size())))];
    // Id 0 is treated as no item, so drawing it leads to the fall-back.
    if (id != 0) return id;
  }
  return FallbackItem();
}

}  // namespace game
