#pragma once
// The rules of the game modes that need no scene: order and grade of a mode, its name, the stage
// unlock flags and counts, the rarity chances. The game manager takes them as its base.
#include <array>
#include <string>

#include "src/core/ids.h"

namespace game {

// The six rarity chances, indexed by Rarity.
using TierChances = std::array<float, kRarityCount>;

class ModeRules {
 public:
  static int GetModeOrder(int mode);
  static int GetModeGrade(int mode);
  static bool IsModeRankReached(int mode);
  static std::string GetModeName(int mode);
  // Stages 0 and 17 are never marked; ids outside the profile's array are ignored.
  static void MarkStageUnlocked(int stage);
  // 0 when the array is missing, empty, or the index lies outside it.
  static int GetStageCount(int index);
  static int GetMaxEnemies() { return 200; }
  static void BuildTierChancesA(TierChances& out);
  static TierChances BuildTierChancesB();
};

}  // namespace game
