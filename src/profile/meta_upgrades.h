#pragma once
// The thirty permanent upgrades bought between runs: levels (in GameState), maximum levels,
// prices, bonuses per variant, purchase with rebirth, refund and the one-time profile conversion.
#include <string>
#include <vector>

#include "src/core/ids.h"

namespace game {

class MetaUpgrades {
 public:
  static constexpr int kRebirthType = 19;

  static int GetLevel(int type);
  // One level up unless maxed.
  static void LevelUp(int type);
  static void ResetLevel(int type);
  static int GetMaxLevel(int type);
  // What the rebirth type adds to the maximum level in variant A.
  static int GetBonusMaxLevels(int type);
  static bool IsMaxed(int type);
  static int GetPrice(int type);
  static bool IsAffordable(int type);
  static std::string GetLabel(int type);
  static std::string GetName(int type);
  // The current bonus as display text.
  static std::string GetDescription(int type);
  // The member name sent to the analytics sink.
  static std::string TypeName(int type);

  // Buys the next level of `type` (rebirth for type 19); resets the other `card_types`.
  // False when it is not affordable.
  static bool Purchase(int type, const std::vector<int>& card_types);
  // Takes every level of the card types except 19 back and returns the points; the sum refunded.
  static int Refund(const std::vector<int>& card_types);
  // The one-time conversion of profiles saved before the conversion flags existed.
  static void ConvertOldProfile();
  // Run shop price after the rebirth discount.
  static int DiscountedPrice(int price);

  static float GetUpgrade0Bonus();
  static float GetUpgrade1Bonus();
  static float GetUpgrade2Bonus();
  static float GetUpgrade3Bonus();
  static float GetUpgrade4Bonus();
  static float GetUpgrade5Bonus();
  static float GetUpgrade6Bonus();
  static float GetUpgrade7Bonus();
  static float GetUpgrade8Value();
  static float GetUpgrade9Bonus();
  static float GetUpgrade10Bonus();
  static float GetUpgrade11Bonus();
  static float GetUpgrade12Bonus();
  static float GetUpgrade13Bonus();
  static float GetUpgrade14Bonus();
  static int GetUpgrade15Level();
  static int GetUpgrade16Level();
  static float GetUpgrade17Bonus();
  static float GetUpgrade18Bonus();
  static int GetUpgrade19Level();
  static int GetUpgrade20Level();
  static float GetUpgrade21Bonus();
  static int GetUpgrade22Amount();
  static float GetUpgrade23Bonus();
  static float GetUpgrade24Bonus();
  static float GetUpgrade25Bonus();
  static float GetUpgrade26Bonus();
  static float GetUpgrade27Bonus();
  static float GetUpgrade28Value();
  static float GetUpgrade29Value();
};

}  // namespace game
