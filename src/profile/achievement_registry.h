#pragma once
// The registry of the game's achievements: dense indexes of the ids, granting with reward claims,
// targets, progress values, rewards and the kill-count achievements of variant A.
#include <string>
#include <string_view>
#include <vector>

#include "src/core/ids.h"

namespace game {

struct AchievementReward {
  int kind = 0;  // 0 experience, 1 character, 2 constellation, 3 other, 4 weapon, 5 run item
  float amount = 1.0f;
  int character_id = 27;  // none
  int weapon_id = 79;     // none
  int constellation_id = 0;
  int value = 0;
};

class AchievementRegistry {
 public:
  static constexpr int kMemberCount = 95;  // including 0

  // Fills count and the dense indexes; building again changes nothing.
  static void BuildIndexMap();
  // Number of non-zero members (0 until built).
  static int count();
  // Dense index of a member; -1 for an id that has none.
  static int IndexOf(AchievementId id);
  // The member with that dense index; 0 when the index is out of range.
  static AchievementId GetAchievementAt(int index);
  // Every member value in declaration order, 0 included.
  static const std::vector<AchievementId>& Members();
  // The member name ("" for a non-member).
  static std::string_view MemberName(AchievementId id);
  // Old-format entry j of the achievement flags as an id; 0 when the old entry has no member.
  static AchievementId FromOldOrder(int j);
  // Number of entries of the old format.
  static constexpr int kOldOrderCount = 115;

  static bool IsUnlocked(AchievementId id);
  static bool HasAchievement(AchievementId id) { return IsUnlocked(id); }
  static bool IsExcluded(AchievementId id);
  // Grants the achievement: claim, analytics parameter, save, platform.
  static void Unlock(AchievementId id);
  // Claims the reward of an unlocked achievement once; saves when asked.
  static void ClaimReward(AchievementId id, bool save);
  // Clears both flags of a member.
  static void Relock(AchievementId id);
  static int CountUnlocked();
  static int CountExcluded();
  static std::string GetNameKey(AchievementId id);
  static std::string GetDescriptionKey(AchievementId id);
  static int GetTarget(AchievementId id);
  static int GetProgressValue(AchievementId id);
  static AchievementReward GetReward(AchievementId id);
  static std::string GetRewardText(AchievementId id);
  // Grants the kill-count achievements in variant A.
  static void CheckStatAchievements();
};

}  // namespace game
