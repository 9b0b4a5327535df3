#pragma once
// Per-run counts of the held weapons carrying each weapon tag (0..13) and the tag bonuses they give.
// In game variant B the levels never change, so every bonus stays at its level-0 value.
#include <array>
#include <string>
#include <utility>

namespace game {

class UpgradeLevels {
 public:
  static constexpr int kTagCount = 14;
  static constexpr int kAnyTag = 14;      // the type argument that accepts every tag
  static constexpr int kCurrentLevel = -1;  // the level argument that reads the tag's own level

  std::array<int, kTagCount> levels{};
  // The highest level per tag whose bonus the item cards list (the table's last step).
  static constexpr int kDefaultLimit = 6;
  std::array<int, kTagCount> limits = [] {
    std::array<int, kTagCount> a{};
    a.fill(kDefaultLimit);
    return a;
  }();

  // Tags outside 0..13 are ignored.
  void LevelUp(int tag);
  // No lower bound: a level below 0 reads as the highest step.
  void LevelDown(int tag);

  // Each getter gives its value when type is 14 or its own tag, else 0; level -1 = current level.
  float GetSlot0Bonus(int level, int type) const;
  float GetSlot1Bonus(int level, int type) const;
  float GetSlot2Bonus(int level, int type) const;
  float GetSlot3Bonus(int level, int type) const;
  // Tag 4's maximum health; with type 14, minus 50 while tag 11 is active; type 11: the -50 alone.
  float GetSlot4Amount(int level, int type) const;
  float GetSlot4Bonus(int level, int type) const;
  float GetSlot5Bonus(int level, int type) const;
  // Tag 5's critical damage; with type 14, plus 0.25 while tag 11 is active; type 11: the 0.25 alone.
  float GetSlot5Amount(int level, int type) const;
  float GetSlot6Bonus(int level, int type) const;
  float GetSlot7Bonus(int level, int type) const;
  float GetSlot8Bonus(int level, int type) const;
  float GetSlot9Bonus(int level, int type) const;
  float GetSlot10Bonus(int level, int type) const;
  float GetSlot12Bonus(int level, int type) const;
  float GetSlot13Bonus(int level, int type) const;
  float GetSlot13SecondaryBonus(int level, int type) const;

  // The two values shown for a tag at a level (-1 = current); (0, 0) outside 0..13.
  std::pair<float, float> GetBonusValues(int tag, int level) const;
  // The text ids of the two values' labels; the second is empty where the tag has one value.
  static std::pair<std::string, std::string> GetBonusLabels(int tag);

 private:
  int LevelOf(int tag, int level) const { return level == kCurrentLevel ? levels[static_cast<std::size_t>(tag)] : level; }
};

}  // namespace game
