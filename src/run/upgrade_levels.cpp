/*
 * Counts levels per weapon tag and turns a level into bonus values through small step tables.
 * LevelUp and LevelDown change the counts, and the getters resolve the requested level, check the
 * type filter and look up the step. Tag 11 has no table: it adds fixed parts to the amounts of
 * tags 4 and 5 once it is active. GetBonusValues and GetBonusLabels present the same numbers for
 * display and must agree on which value comes first.
 */
#include "src/run/upgrade_levels.h"

#include "src/core/game_state.h"

namespace game {

namespace {

// Values of levels 2, 3, 4, 5 and 6+ (levels 0 and 1 give 0; a level below 0 reads as 6+).
using Row = std::array<float, 5>;
constexpr Row kSlot0{0.02f, 0.05f, 0.1f, 0.15f, 0.2f};
constexpr Row kSlot1{0.02f, 0.05f, 0.1f, 0.15f, 0.2f};
// A repeated value at the end of a row means the bonus stops growing: this one is full at level 4,
// while slots 0 and 1 grow up to level 6.
constexpr Row kSlot2{0.02f, 0.05f, 0.1f, 0.1f, 0.1f};
constexpr Row kSlot3{0.02f, 0.05f, 0.1f, 0.1f, 0.1f};
constexpr Row kSlot4Amount{50.0f, 100.0f, 150.0f, 200.0f, 200.0f};
// Negative, so tag 4's amount comes with a cost that grows alongside it: level 3 gives 100 and
// -0.05.
constexpr Row kSlot4Bonus{-0.02f, -0.05f, -0.07f, -0.1f, -0.1f};
constexpr Row kSlot5Bonus{0.02f, 0.05f, 0.07f, 0.1f, 0.1f};
// Levels 2 and 3 give nothing here; the first gain is 0.1 at level 4, although the tag's other
// bonus starts at level 2.
constexpr Row kSlot5Amount{0.0f, 0.0f, 0.1f, 0.2f, 0.2f};
constexpr Row kSlot6{0.5f, 1.0f, 1.5f, 2.0f, 2.0f};
constexpr Row kSlot7{0.02f, 0.05f, 0.07f, 0.07f, 0.07f};
constexpr Row kSlot8{0.05f, 0.1f, 0.15f, 0.2f, 0.25f};
constexpr Row kSlot9{0.02f, 0.05f, 0.1f, 0.1f, 0.1f};
constexpr Row kSlot10{5.0f, 10.0f, 15.0f, 15.0f, 15.0f};
constexpr Row kSlot12{0.05f, 0.1f, 0.1f, 0.1f, 0.1f};
// Tag 11's parts do not grow with its level: they apply in full from level 2.
constexpr float kTag11HealthPart = -50.0f;
constexpr float kTag11CritPart = 0.25f;

// The first two tests leave levels 2 to 5, which map to indexes 0 to 3, so the lookup stays inside
// the row. For kSlot8, level 5 gives 0.2 and level 9 gives 0.25.
float ValueAt(const Row& row, int level) {
  if (level == 0 || level == 1) return 0.0f;
  if (level < 0 || level >= 6) return row[4];
  return row[static_cast<std::size_t>(level - 2)];
}

// Uses the same threshold as ValueAt, negative levels included, so tag 11 switches on at the level
// where the tables begin.
bool Tag11Active(int level) { return level != 0 && level != 1; }

// Starts one level earlier than the tables: 0.05 at level 1, then 0.07 from level 2 on.
float Slot13First(int level) {
  if (level == 0) return 0.0f;
  if (level == 1) return 0.05f;
  return 0.07f;
}

float Slot13Second(int level) { return level == 0 || level == 1 ? 0.0f : 0.02f; }

bool Accepts(int type, int tag) { return type == UpgradeLevels::kAnyTag || type == tag; }

}  // namespace

void UpgradeLevels::LevelUp(int tag) {
  // The range is checked before the cast, since a negative tag would turn into a huge index.
  if (GameState::IsVariantB() || tag < 0 || tag >= kTagCount) return;
  ++levels[static_cast<std::size_t>(tag)];
}

void UpgradeLevels::LevelDown(int tag) {
  // The same guard as in LevelUp, so an up and a down for one tag cancel out as long as the
  // variant is the same for both.
  if (GameState::IsVariantB() || tag < 0 || tag >= kTagCount) return;
  --levels[static_cast<std::size_t>(tag)];
}

// The getters up to slot 13 share this pattern. With levels[0] at 3, level -1 and type 14 give
// 0.05, and type 3 gives 0.
float UpgradeLevels::GetSlot0Bonus(int level, int type) const { return Accepts(type, 0) ? ValueAt(kSlot0, LevelOf(0, level)) : 0.0f; }
float UpgradeLevels::GetSlot1Bonus(int level, int type) const { return Accepts(type, 1) ? ValueAt(kSlot1, LevelOf(1, level)) : 0.0f; }
float UpgradeLevels::GetSlot2Bonus(int level, int type) const { return Accepts(type, 2) ? ValueAt(kSlot2, LevelOf(2, level)) : 0.0f; }
float UpgradeLevels::GetSlot3Bonus(int level, int type) const { return Accepts(type, 3) ? ValueAt(kSlot3, LevelOf(3, level)) : 0.0f; }
float UpgradeLevels::GetSlot4Bonus(int level, int type) const { return Accepts(type, 4) ? ValueAt(kSlot4Bonus, LevelOf(4, level)) : 0.0f; }
float UpgradeLevels::GetSlot5Bonus(int level, int type) const { return Accepts(type, 5) ? ValueAt(kSlot5Bonus, LevelOf(5, level)) : 0.0f; }
float UpgradeLevels::GetSlot6Bonus(int level, int type) const { return Accepts(type, 6) ? ValueAt(kSlot6, LevelOf(6, level)) : 0.0f; }
float UpgradeLevels::GetSlot7Bonus(int level, int type) const { return Accepts(type, 7) ? ValueAt(kSlot7, LevelOf(7, level)) : 0.0f; }
float UpgradeLevels::GetSlot8Bonus(int level, int type) const { return Accepts(type, 8) ? ValueAt(kSlot8, LevelOf(8, level)) : 0.0f; }
float UpgradeLevels::GetSlot9Bonus(int level, int type) const { return Accepts(type, 9) ? ValueAt(kSlot9, LevelOf(9, level)) : 0.0f; }
float UpgradeLevels::GetSlot10Bonus(int level, int type) const { return Accepts(type, 10) ? ValueAt(kSlot10, LevelOf(10, level)) : 0.0f; }
float UpgradeLevels::GetSlot12Bonus(int level, int type) const { return Accepts(type, 12) ? ValueAt(kSlot12, LevelOf(12, level)) : 0.0f; }
float UpgradeLevels::GetSlot13Bonus(int level, int type) const { return Accepts(type, 13) ? Slot13First(LevelOf(13, level)) : 0.0f; }
float UpgradeLevels::GetSlot13SecondaryBonus(int level, int type) const {
  return Accepts(type, 13) ? Slot13Second(LevelOf(13, level)) : 0.0f;
}

// The level argument applies to tags 4 and 11 alike. With -1 each reads its own count: tag 4 at 4
// and tag 11 at 2 give 150 - 50 = 100 for type 14, and tag 4 at 0 gives -50.
float UpgradeLevels::GetSlot4Amount(int level, int type) const {
  const float own = ValueAt(kSlot4Amount, LevelOf(4, level));
  const float tag11 = Tag11Active(LevelOf(11, level)) ? kTag11HealthPart : 0.0f;
  if (type == 4) return own;
  if (type == kAnyTag) return own + tag11;
  if (type == 11) return tag11;
  return 0.0f;
}

float UpgradeLevels::GetSlot5Amount(int level, int type) const {
  const float own = ValueAt(kSlot5Amount, LevelOf(5, level));
  const float tag11 = Tag11Active(LevelOf(11, level)) ? kTag11CritPart : 0.0f;
  if (type == 5) return own;
  if (type == kAnyTag) return own + tag11;
  if (type == 11) return tag11;
  return 0.0f;
}

std::pair<float, float> UpgradeLevels::GetBonusValues(int tag, int level) const {
  // Each case passes its own tag as the type, so tags 4 and 5 show their own values without tag
  // 11's parts, which appear under case 11.
  switch (tag) {
    case 0: return {GetSlot0Bonus(level, 0), 0.0f};
    case 1: return {GetSlot1Bonus(level, 1), 0.0f};
    case 2: return {GetSlot2Bonus(level, 2), 0.0f};
    case 3: return {GetSlot3Bonus(level, 3), 0.0f};
    case 4: return {GetSlot4Amount(level, 4), GetSlot4Bonus(level, 4)};
    case 5: return {GetSlot5Bonus(level, 5), GetSlot5Amount(level, 5)};
    case 6: return {GetSlot6Bonus(level, 6), 0.0f};
    case 7: return {GetSlot7Bonus(level, 7), 0.0f};
    case 8: return {GetSlot8Bonus(level, 8), 0.0f};
    case 9: return {GetSlot9Bonus(level, 9), 0.0f};
    case 10: return {GetSlot10Bonus(level, 10), 0.0f};
    case 11:
      return Tag11Active(LevelOf(11, level)) ? std::pair{kTag11CritPart, kTag11HealthPart} : std::pair{0.0f, 0.0f};
    case 12: return {GetSlot12Bonus(level, 12), 0.0f};
    case 13: return {GetSlot13Bonus(level, 13), GetSlot13SecondaryBonus(level, 13)};
    default: return {0.0f, 0.0f};
  }
}

std::pair<std::string, std::string> UpgradeLevels::GetBonusLabels(int tag) {
  if (tag < 0 || tag >= kTagCount) return {};
  const std::string prefix = "weapon_tag_bonus_";
  auto first = [&](int t) { return prefix + std::to_string(t) + "_a"; };
  auto second = [&](int t) { return prefix + std::to_string(t) + "_b"; };
  // Tag 11 borrows the labels of the values it changes: tag 5's second and tag 4's first, in the
  // order in which GetBonusValues returns 0.25 and -50.
  if (tag == 11) return {second(5), first(4)};
  // These are the tags for which GetBonusValues fills both values from their own getters; a tag
  // that gains a second value must be added here too.
  if (tag == 4 || tag == 5 || tag == 13) return {first(tag), second(tag)};
  return {first(tag), std::string()};
}

}  // namespace game
