/*
 * Computes the levels, caps, prices and bonuses of the permanent upgrades from the level array in
 * GameState; nothing is cached, so a change of level or variant shows in the next call. Reads go
 * through GetLevel, which tolerates a short array, and writes through LevelRef, which grows it
 * first. A purchase checks cap and points, pays, raises the level, carries out the rebirth if that
 * type was bought, then reports and saves. Refund and the profile conversion change the same state
 * without saving it.
 */
#include "src/profile/meta_upgrades.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "src/core/game_state.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"

namespace game {

namespace {

constexpr AnalyticsParam kUpgradeParam{21};

// Per-level constants of the "level x constant" bonuses; 0 where the variant gives none.
constexpr std::array<float, kMetaUpgradeCount> kPerLevelA = {
    0.1f, 0.05f, 50.0f, 0.1f,  0.01f, 0.2f, 0.01f, 0.01f, 0.0f,  0.1f,  0.01f, 0.075f, 0.1f, 0.1f, 0.01f,
    0.0f, 0.0f,  0.1f,  0.0025f, 0.0f, 0.0f, 0.02f, 0.0f,  0.0f,  0.0f,  0.0f,  0.0f,   0.0f,  0.0f, 0.0f};
// Types 8, 28 and 29 are 0 in both tables because their getters use formulas of their own.
constexpr std::array<float, kMetaUpgradeCount> kPerLevelB = {
    0.02f, 0.05f, 10.0f, 0.02f, 0.02f, 0.02f, 0.01f, 0.02f, 0.0f,  0.04f, 0.0f,  0.0f,  0.0f,  0.0f,  0.01f,
    0.0f,  0.0f,  0.2f,  0.0f,  0.0f,  0.0f,  0.02f, 0.0f,  0.05f, 0.02f, 0.15f, 0.04f, 0.02f, 0.0f,  0.0f};

// Variant A: base maximum level and the levels each rebirth adds, for types 0..20.
constexpr std::array<int, 21> kBaseMaxA = {5, 5, 3, 3, 5, 5, 5, 3, 5, 2, 3, 4, 5, 5, 5, 5, 1, 5, 5, 4, 2};
constexpr std::array<int, 21> kRebirthK = {5, 5, 3, 3, 3, 5, 5, 3, 5, 2, 3, 4, 5, 5, 5, 5, 1, 5, 5, 0, 1};

bool Valid(int type) { return type >= 0 && type < kMetaUpgradeCount; }

// Growing before indexing keeps the stored levels and adds zeros. The type must already be valid:
// the cast would turn a negative one into a huge index.
int& LevelRef(int type) {
  auto& levels = GameState::meta_upgrade_levels;
  if (static_cast<int>(levels.size()) < kMetaUpgradeCount) levels.resize(kMetaUpgradeCount, 0);
  return levels[static_cast<std::size_t>(type)];
}

// The type is not checked here, so callers must pass 0 to 29. Three levels of type 2 give 3 x 50 =
// 150 in variant A and 3 x 10 = 30 in B.
float Bonus(int type) {
  const float c = (GameState::IsVariantB() ? kPerLevelB : kPerLevelA)[static_cast<std::size_t>(type)];
  return static_cast<float>(MetaUpgrades::GetLevel(type)) * c;
}

std::string Format(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// The play-time grant of the conversion: 900 experience per full 15 minutes played.
void GrantPlayTime() {
  // Play time is in seconds and is truncated before the multiplication: 2400 seconds are 2.67
  // quarters, count as 2 and give 1800.
  GameState::stats.profile_experience +=
      static_cast<float>(std::trunc(GameState::stats.total_play_time / 60.0f / 15.0f) * 900.0f);
  GameState::ApplyLevelUps(false);
}

}  // namespace

// Unknown types and slots that a short array lacks read as 0, without growing the array.
int MetaUpgrades::GetLevel(int type) {
  const auto& levels = GameState::meta_upgrade_levels;
  return type >= 0 && type < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(type)] : 0;
}

void MetaUpgrades::LevelUp(int type) {
  // The Valid test matters in variant B, where the maximum is 5 for any number and an unknown type
  // would look buyable.
  if (Valid(type) && GetLevel(type) < GetMaxLevel(type)) ++LevelRef(type);
}

void MetaUpgrades::ResetLevel(int type) {
  if (Valid(type)) LevelRef(type) = 0;
}

int MetaUpgrades::GetMaxLevel(int type) {
  if (GameState::IsVariantB()) return 5;
  // Types 28 and 29 get 0 in variant A, so they count as maxed at level 0 and cannot be bought.
  if (type < 0 || type > 27) return 0;
  if (type == kRebirthType) return 4;
  if (type >= 21) return 5;
  // Type 4 has base 5 and gains 3 per rebirth, so rebirth level 2 gives 5 + 3 x 2 = 11.
  return kBaseMaxA[static_cast<std::size_t>(type)] + GetBonusMaxLevels(type);
}

int MetaUpgrades::GetBonusMaxLevels(int type) {
  // The rebirth is left out so that it cannot raise its own cap.
  if (type < 0 || type > 20 || type == kRebirthType) return 0;
  return kRebirthK[static_cast<std::size_t>(type)] * GetLevel(kRebirthType);
}

bool MetaUpgrades::IsMaxed(int type) { return GetLevel(type) >= GetMaxLevel(type); }

int MetaUpgrades::GetPrice(int type) {
  // Each level costs its own number in B: going from 2 to 3 costs 3.
  if (GameState::IsVariantB()) return GetLevel(type) + 1;
  if (type < 0 || type > 27 || type == 24) return 0;
  // The four rebirths cost 30, 50, 70 and 90 points.
  if (type == kRebirthType) return 30 + 20 * GetLevel(kRebirthType);
  return 1;
}

bool MetaUpgrades::IsAffordable(int type) {
  if (!Valid(type)) return false;
  // The rebirth is a variant-A rule: in B it would wipe the points and upgrades and give back
  // experience that variant B never turns into levels.
  if (type == kRebirthType && GameState::IsVariantB()) return false;
  return !IsMaxed(type) && GameState::stats.level_points >= GetPrice(type);
}

std::string MetaUpgrades::GetLabel(int type) {
  return Valid(type) ? "meta_upgrade_" + std::to_string(type) + "_label" : "meta_upgrade_unknown_label";
}

std::string MetaUpgrades::GetName(int type) {
  if (GameState::IsVariantB()) {
    // Types 6, 11 to 13 and 18 to 20 have no name of their own in B and use the shared key.
    const bool named = (type >= 0 && type <= 5) || (type >= 7 && type <= 10) || (type >= 14 && type <= 17) ||
                       (type >= 21 && type <= 29);
    if (named) return "meta_upgrade_" + std::to_string(type) + "_name_b";
  } else if ((type >= 0 && type <= 25) || type == 27) {
    return "meta_upgrade_" + std::to_string(type) + "_name_a";
  }
  return "meta_upgrade_name_other";
}

std::string MetaUpgrades::GetDescription(int type) {
  constexpr const char* kF = "%.2f";
  constexpr const char* kG = "%g";
  switch (type) {
    case 2: return Format(kG, GetUpgrade2Bonus());
    case 3: return Format(kG, GetUpgrade3Bonus()) + "x";
    case 8: return Format(kF, GetUpgrade8Value());
    case 15: return Format(kG, GetUpgrade15Level()) + "+";
    case 16: return std::to_string(GetUpgrade16Level());
    case 19: return std::to_string(GetUpgrade19Level());
    case 20: return std::to_string(GetUpgrade20Level());
    case 22: return std::to_string(GetUpgrade22Amount());
    case 23: return Format(kG, GetUpgrade23Bonus());
    case 25: return Format(kG, GetUpgrade25Bonus());
    case 28: return Format(kF, GetUpgrade28Value());
    case 29: return std::to_string(static_cast<int>(GetUpgrade29Value()));
    default: break;
  }
  // With the cases above this covers 0 to 29, so only an unknown type gives empty text and Bonus
  // never indexes outside its tables.
  if (type == 0 || type == 1 || (type >= 4 && type <= 14) || type == 17 || type == 18 || type == 21 || type == 24 ||
      type == 26 || type == 27)
    return Format(kF, Bonus(type));
  return "";
}

std::string MetaUpgrades::TypeName(int type) {
  static constexpr std::array<std::string_view, kMetaUpgradeCount> kNames = {
      "NoHitStreak", "Damage",      "MaxHealth",    "StatItem73",   "Armor",        "WeaponStat",
      "HitChance",   "Dodge",       "PickupRadius", "Cooldown",     "DropMultiply", "ClassDamageA",
      "ClassDamageB", "ClassDamageC", "CritChance",  "IntStat",      "Rerolls",      "CritDamage",
      "StatItem38",  "Rebirth",     "ShopLevel",    "StatItem37",   "ShopHeal",     "Display23",
      "Area",        "Protection",  "Fortune",      "WeaponCooldown", "HeavyHit",   "HealthPickup"};
  return Valid(type) ? std::string(kNames[static_cast<std::size_t>(type)]) : std::string();
}

bool MetaUpgrades::Purchase(int type, const std::vector<int>& card_types) {
  if (!IsAffordable(type)) return false;
  Stats& s = GameState::stats;
  // Read before LevelUp, because the price depends on the level still held.
  const int price = GetPrice(type);
  s.level_points -= price;
  s.stat_34 += price;
  LevelUp(type);
  if (type == kRebirthType) {
    s.profile_level = 0;
    // Points left over after paying are lost too; the replay below starts from zero.
    s.level_points = 0;
    s.profile_experience = 0;
    const int level = GetLevel(kRebirthType);
    // The level is already raised here, so the first rebirth replays 20 level requirements and the
    // second 40.
    for (int i = 0; i < 20 * level; ++i) {
      s.profile_experience += GameState::GetLevelRequirement();
      GameState::ApplyLevelUps(false);
    }
    // These levels go without a refund, and types missing from the list keep theirs.
    for (int t : card_types)
      if (t != kRebirthType) ResetLevel(t);
    GameState::highest_mode_reached = 0;
    std::fill(GameState::mode_progress.begin(), GameState::mode_progress.end(), 0.0f);
    // Rebirth levels 1 to 4 unlock achievement ids 88 to 91.
    if (!GameState::IsVariantB() && level >= 1 && level <= 4) AchievementRegistry::Unlock(AchievementId{87 + level});
  }
  if (GameState::analytics_sink) GameState::analytics_sink->AddString(2, kUpgradeParam, TypeName(type));
  // A negative slot means the current one. Saving last puts the payment, the new level and the
  // rebirth resets into the record.
  GameState::SaveGame(-1);
  return true;
}

int MetaUpgrades::Refund(const std::vector<int>& card_types) {
  int sum = 0;
  for (int t : card_types) {
    if (t == kRebirthType || !Valid(t)) continue;
    while (GetLevel(t) > 0) {
      // Lowering first makes GetPrice return what that level cost: in B, level 3 gives back 3 + 2
      // + 1 = 6. A type listed twice adds nothing the second time.
      --LevelRef(t);
      sum += GetPrice(t);
    }
  }
  GameState::stats.level_points += sum;
  return sum;
}

void MetaUpgrades::ConvertOldProfile() {
  Stats& s = GameState::stats;
  // This branch needs first_launch_a set and the next one needs it clear, so play time is granted
  // at most once per call.
  if (!s.first_launch_b && s.first_launch_a) {
    s.first_launch_b = true;
    if (GameState::total_earned > 0) GrantPlayTime();
  }
  if (!s.first_launch_a) {
    GrantPlayTime();
    auto& levels = GameState::meta_upgrade_levels;
    for (int t = 0; t < kMetaUpgradeCount; ++t) {
      if (t == kRebirthType) {
        // Slot 23 is read at step 19, before the loop clears it at step 23; reversing the loop
        // would lose the value.
        if (levels.size() >= 24) LevelRef(kRebirthType) = levels[23];
        LevelRef(kRebirthType) = std::min(GetLevel(kRebirthType), GetMaxLevel(kRebirthType));
      } else {
        ResetLevel(t);
      }
    }
    s.first_launch_a = s.first_launch_b = true;
  }
}

int MetaUpgrades::DiscountedPrice(int price) {
  const int level = GetUpgrade19Level();
  // Level 3 takes 30 percent off: for a price of 25 the 7.5 is cut to 7, leaving 18. Levels
  // outside 1 to 5 give no discount.
  const float d = level >= 1 && level <= 5 ? 0.1f * static_cast<float>(level) : 0.0f;
  return price - static_cast<int>(std::trunc(static_cast<float>(price) * d));
}

float MetaUpgrades::GetUpgrade0Bonus() { return Bonus(0); }
float MetaUpgrades::GetUpgrade1Bonus() { return Bonus(1); }
float MetaUpgrades::GetUpgrade2Bonus() { return Bonus(2); }
float MetaUpgrades::GetUpgrade3Bonus() { return Bonus(3); }
float MetaUpgrades::GetUpgrade4Bonus() { return Bonus(4); }
float MetaUpgrades::GetUpgrade5Bonus() { return Bonus(5); }
float MetaUpgrades::GetUpgrade6Bonus() { return Bonus(6); }
float MetaUpgrades::GetUpgrade7Bonus() { return Bonus(7); }
float MetaUpgrades::GetUpgrade8Value() {
  const float l = static_cast<float>(GetLevel(8));
  // Levels 0 to 5 run from 1 to 6 in B and from 2.5 to 5 in A.
  return GameState::IsVariantB() ? l + 1.0f : (l + 5.0f) * 0.5f;
}
float MetaUpgrades::GetUpgrade9Bonus() { return Bonus(9); }
float MetaUpgrades::GetUpgrade10Bonus() { return Bonus(10); }
float MetaUpgrades::GetUpgrade11Bonus() { return Bonus(11); }
float MetaUpgrades::GetUpgrade12Bonus() { return Bonus(12); }
float MetaUpgrades::GetUpgrade13Bonus() { return Bonus(13); }
float MetaUpgrades::GetUpgrade14Bonus() { return Bonus(14); }
int MetaUpgrades::GetUpgrade15Level() { return GetLevel(15); }
int MetaUpgrades::GetUpgrade16Level() { return GetLevel(16); }
float MetaUpgrades::GetUpgrade17Bonus() { return Bonus(17); }
float MetaUpgrades::GetUpgrade18Bonus() { return Bonus(18); }
int MetaUpgrades::GetUpgrade19Level() { return GetLevel(19); }
int MetaUpgrades::GetUpgrade20Level() { return GetLevel(20); }
float MetaUpgrades::GetUpgrade21Bonus() { return Bonus(21); }
int MetaUpgrades::GetUpgrade22Amount() { return GameState::IsVariantB() ? GetLevel(22) : 0; }
float MetaUpgrades::GetUpgrade23Bonus() { return Bonus(23); }
float MetaUpgrades::GetUpgrade24Bonus() { return Bonus(24); }
float MetaUpgrades::GetUpgrade25Bonus() { return Bonus(25); }
float MetaUpgrades::GetUpgrade26Bonus() { return Bonus(26); }
float MetaUpgrades::GetUpgrade27Bonus() { return Bonus(27); }
// The base of 1.5 applies even at level 0; level 5 gives 1.7.
float MetaUpgrades::GetUpgrade28Value() { return static_cast<float>(GetLevel(28)) * 0.04f + 1.5f; }
float MetaUpgrades::GetUpgrade29Value() { return static_cast<float>(GetLevel(29)) * 2.0f + 25.0f; }

// Level 0 is neutral at 1.0, and level 4 doubles to 2.0.
float GameState::GetUpgrade19Factor() { return 1.0f + 0.25f * static_cast<float>(MetaUpgrades::GetLevel(19)); }

}  // namespace game
