// The weapon texts the cards show: what a weapon's level brings (one table per game variant), the
// names and descriptions of the upgrades. Every text is a key of the text table with its arguments;
// the tables below fix which key takes which values. A weapon also shows the current value of
// each of its upgrades.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/text.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/weapon_tables.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

// One value of an argument list: a whole number, a decimal number or one of the shared fragments.
struct TextArg {
  enum class Kind { Int, Double, Fragment };
  Kind kind = Kind::Int;
  int number = 0;  // the value, or the fragment's number (0 for fragment W)
  double decimal = 0.0;
  // The literal's own type picks the kind: {10, 2.5, 5} becomes Int, Double, Int. A whole value
  // written as 5.0 would be boxed as a double, not as an int.
  TextArg(int n) : number(n) {}  // NOLINT: a table of literals reads best without wrappers
  TextArg(double d) : kind(Kind::Double), decimal(d) {}  // NOLINT
  // Goes through the int constructor and then changes the kind, because a bare int already means a
  // plain number.
  static TextArg Fragment(int n) {
    TextArg a(0);
    a.kind = Kind::Fragment;
    a.number = n;
    return a;
  }
};
using ArgList = std::vector<TextArg>;

// V(17) stands for the text under weapon_text_v17. The table stores only the number; FragmentText
// looks the text up when an entry is built.
TextArg V(int n) { return TextArg::Fragment(n); }
// The tables copy this object when they are first built, so it has to be initialised before the
// first call of TableA or TableB.
const TextArg W = TextArg::Fragment(0);

// The separators between the first and the second part of a composite level text.
enum class Joint { None, S1, S2, N1, N2 };

// The text of one level: nothing, or a key with its arguments, optionally followed by a joint and a
// second key with its own arguments (then the end fragment closes the text).
struct LevelEntry {
  // An absent entry gives an empty text. A present entry without arguments is something else: it
  // still translates the weapon's key.
  bool present = false;
  ArgList args;
  std::string key;  // empty: the weapon's own key
  Joint joint = Joint::None;
  std::string second_key;  // empty: the weapon's own second key
  ArgList second_args;
};

LevelEntry None() { return {}; }
// A braced {2} makes a list holding the one value 2, not a vector of two elements, because the
// initializer-list constructor is preferred.
LevelEntry Args(ArgList args) { return {true, std::move(args), {}, Joint::None, {}, {}}; }
LevelEntry Keyed(std::string key, ArgList args = {}) { return {true, std::move(args), std::move(key), Joint::None, {}, {}}; }
// Leaves both keys empty, so BuildEntry derives them from the weapon id, for example
// weapon_level_35 and weapon_level_35_extra.
LevelEntry Composite(ArgList args, Joint joint, ArgList second_args) {
  return {true, std::move(args), {}, joint, {}, std::move(second_args)};
}

using LevelRow = std::array<LevelEntry, 5>;

LevelRow AllLevels(const LevelEntry& e) { return {e, e, e, e, e}; }
// Levels 1 to 4 are absent. Even LevelFiveOnly({}) has a text at level 5, one whose key is
// translated without values.
LevelRow LevelFiveOnly(ArgList args) { return {None(), None(), None(), None(), Args(std::move(args))}; }
LevelRow ByLevel(ArgList l1, ArgList l2, ArgList l3, ArgList l4, ArgList l5) {
  return {Args(std::move(l1)), Args(std::move(l2)), Args(std::move(l3)), Args(std::move(l4)), Args(std::move(l5))};
}
// The parameters are fragment numbers, not shown values: with (3, 4, 5, 1, 2), level 4 hands the
// text of weapon_text_v1 to the weapon's key.
LevelRow FragmentsByLevel(int a, int b, int c, int d, int e) { return ByLevel({V(a)}, {V(b)}, {V(c)}, {V(d)}, {V(e)}); }

// The rows of the variant-B level descriptions (lists of weapons 56 and 67 are built apart).
const std::map<int, LevelRow>& TableB() {
  // The lambda runs once, on the first call; later calls return the same map. Callers get a const
  // reference, so a row can only be changed here.
  static const std::map<int, LevelRow> table = [] {
    std::map<int, LevelRow> t;
    t[0] = FragmentsByLevel(20, 20, 20, 20, 31);
    t[1] = LevelFiveOnly({25, 30});
    for (int id : {2, 13, 16, 17, 24, 25, 32, 48, 50, 60, 62, 65, 75}) t[id] = LevelFiveOnly({});
    t[3] = LevelFiveOnly({15});
    t[4] = LevelFiveOnly({50, 3});
    t[6] = LevelFiveOnly({10, 2.5, 5});
    t[7] = LevelFiveOnly({4, 1});
    t[10] = LevelFiveOnly({50});
    t[12] = LevelFiveOnly({10, 30});
    t[14] = LevelFiveOnly({40, 2.5});
    t[15] = LevelFiveOnly({W});
    t[19] = LevelFiveOnly({3});
    t[20] = FragmentsByLevel(17, 21, 25, 27, 32);
    t[23] = FragmentsByLevel(17, 21, 32, 36, 13);
    t[27] = LevelFiveOnly({2});
    t[28] = LevelFiveOnly({50});
    t[29] = LevelFiveOnly({2});
    t[33] = FragmentsByLevel(19, 22, 30, 35, 12);
    // Levels 1 to 4 show the first part alone. Level 5 repeats it, then adds separator S1, the
    // _extra text with the value 10 and the end fragment.
    t[35] = {Args({}), Args({}), Args({}), Args({}), Composite({}, Joint::S1, {10})};
    t[36] = LevelFiveOnly({2});
    t[37] = LevelFiveOnly({5});
    t[39] = LevelFiveOnly({35});
    t[40] = FragmentsByLevel(3, 4, 5, 1, 2);
    t[42] = {Args({}), Args({}), Args({}), Args({}), Composite({}, Joint::S2, {})};
    t[43] = LevelFiveOnly({50});
    t[44] = LevelFiveOnly({10, 5});
    // The text is present from level 1 with the same value throughout, unlike the LevelFiveOnly
    // rows around it.
    t[45] = AllLevels(Args({3}));
    t[46] = LevelFiveOnly({4, 5});
    t[47] = LevelFiveOnly({5});
    t[49] = LevelFiveOnly({10, 7});
    t[51] = LevelFiveOnly({10, 30});
    // The order of the values is part of the data: they reach the key in this sequence, so
    // swapping two changes the text without raising an error.
    t[52] = LevelFiveOnly({50, 1, 85, 15, 125, 200});
    // Levels 3 and 4 share one key and level 5 has another. Without these explicit keys BuildEntry
    // would ask for weapon_level_53.
    t[53] = {None(), None(), Keyed("weapon_level_53_a"), Keyed("weapon_level_53_a"), Keyed("weapon_level_53_b")};
    t[54] = LevelFiveOnly({1});
    t[55] = LevelFiveOnly({100});
    t[57] = LevelFiveOnly({0.5, 100});
    t[58] = {Args({}), Args({}), Args({}), Args({}), Composite({}, Joint::N2, {})};
    t[59] = FragmentsByLevel(18, 20, 23, 24, 26);
    t[61] = {Args({V(25)}), Args({V(27)}), Args({V(32)}), Args({V(33)}), Composite({V(34)}, Joint::N1, {0.1, 10})};
    t[63] = LevelFiveOnly({10, 200, 10});
    t[64] = {Args({}), Args({}), Args({}), Args({}), Composite({}, Joint::N2, {20})};
    t[66] = LevelFiveOnly({50, 3});
    t[68] = LevelFiveOnly({50});
    t[69] = LevelFiveOnly({10});
    t[70] = {Args({V(17), 1}), Args({V(17), 1}), Args({V(17), 1}), Args({V(17), 1}), Args({V(21), 1})};
    // One key takes a number at levels 2 to 4 and a translated fragment at level 5, where the
    // _extra text with 6 follows. Level 1 shows nothing.
    t[71] = {None(), Args({10}), Args({5}), Args({5}), Composite({V(28)}, Joint::N1, {6})};
    t[72] = LevelFiveOnly({10});
    t[73] = LevelFiveOnly({2});
    t[74] = {Args({1}), Args({1}), Args({1}), Args({1}), Composite({1}, Joint::N2, {25, 5})};
    t[76] = {Args({V(6), 1}), Args({V(7), 1}), Args({V(8), 1}), Args({V(9), 1}), Args({V(10), 1})};
    t[77] = {Args({V(25)}), Args({V(33)}), Args({V(37)}), Args({V(15)}), Composite({V(16)}, Joint::N1, {10, 5})};
    t[78] = {Args({V(13)}), Args({V(18)}), Args({V(23)}), Args({V(26)}), Composite({V(29)}, Joint::N1, {1})};
    return t;
  }();
  return table;
}

// The rows of the variant-A level descriptions; they use the variant-B keys of the same weapons.
const std::map<int, LevelRow>& TableA() {
  static const std::map<int, LevelRow> table = [] {
    std::map<int, LevelRow> t;
    // Plain numbers go to weapon_level_00 here, while TableB passes fragments to the same key, so
    // that key has to read well with both.
    t[0] = ByLevel({5}, {5}, {5}, {5}, {10});
    t[1] = LevelFiveOnly({25, 30});
    // Weapon 11 has a row in this table alone; asked for through TableB it gives an empty text.
    for (int id : {2, 11, 13, 17, 24}) t[id] = LevelFiveOnly({});
    t[3] = LevelFiveOnly({50});
    t[4] = LevelFiveOnly({10, 5});
    t[6] = LevelFiveOnly({10, 2.5, 5});
    t[7] = LevelFiveOnly({2.5, 1});
    t[10] = LevelFiveOnly({50});
    t[12] = LevelFiveOnly({10, 30});
    t[14] = LevelFiveOnly({40, 2.5});
    t[15] = LevelFiveOnly({W});
    t[16] = LevelFiveOnly({100});
    t[19] = LevelFiveOnly({5});
    t[20] = ByLevel({1}, {2}, {3}, {4}, {5});
    t[23] = {None(), Args({5}), Args({10}), Args({15}), Args({20})};
    t[27] = LevelFiveOnly({25});
    t[28] = LevelFiveOnly({50});
    return t;
  }();
  return table;
}

// Two digits at least, as the text keys write ids.
std::string Two(int n) {
  char buffer[16];
  // The format pads but does not cut: 7 gives "07" and 123 gives "123". Sixteen bytes hold a
  // 32-bit int with its sign.
  std::snprintf(buffer, sizeof buffer, "%02d", n);
  return buffer;
}
std::string WeaponKey(int weapon) { return "weapon_level_" + Two(weapon); }
// Weapon 7 gives weapon_level_07_extra, the key of the part after the joint.
std::string SecondKey(int weapon) { return WeaponKey(weapon) + "_extra"; }

std::string JointText(Joint joint) {
  switch (joint) {
    case Joint::S1: return std::string(WeaponBase::kTextSeparatorS1);
    case Joint::S2: return std::string(WeaponBase::kTextSeparatorS2);
    case Joint::N1: return std::string(WeaponBase::kTextLineN1);
    case Joint::N2: return std::string(WeaponBase::kTextLineN2);
    case Joint::None: break;
  }
  return {};
}

std::string FragmentText(engine::Ref<engine::TMP_Text> text, int number) {
  // Fragment numbers are not padded, unlike weapon ids: 3 gives weapon_text_v3, not
  // weapon_text_v03.
  const std::string key = number == 0 ? std::string("weapon_text_w") : "weapon_text_v" + std::to_string(number);
  return Localization::Translate(text, key);
}

// Turns the table values into translation arguments in the same order. Fragments are translated
// here first, so the outer key receives finished text and not another key.
Localization::Args Box(engine::Ref<engine::TMP_Text> text, const ArgList& args) {
  Localization::Args out;
  out.reserve(args.size());
  for (const TextArg& a : args) {
    switch (a.kind) {
      case TextArg::Kind::Int: out.emplace_back(static_cast<int32_t>(a.number)); break;
      case TextArg::Kind::Double: out.emplace_back(a.decimal); break;
      case TextArg::Kind::Fragment: out.emplace_back(FragmentText(text, a.number)); break;
    }
  }
  return out;
}

std::string BuildEntry(engine::Ref<engine::TMP_Text> text, int weapon, const LevelEntry& entry) {
  // Returns before any lookup, so an absent level does not ask the text table for a key.
  if (!entry.present) return {};
  std::string out = Localization::Translate(text, entry.key.empty() ? WeaponKey(weapon) : entry.key, Box(text, entry.args));
  // A text without a joint ends here and gets no end fragment; that fragment closes composite
  // texts only.
  if (entry.joint == Joint::None) return out;
  out += JointText(entry.joint);
  out += Localization::Translate(text, entry.second_key.empty() ? SecondKey(weapon) : entry.second_key,
                                 Box(text, entry.second_args));
  out += WeaponBase::kTextEnd;
  return out;
}

// One line of the texts built by hand below. Unlike BuildEntry it takes the key as given and has
// no absent case.
std::string Line(engine::Ref<engine::TMP_Text> text, const std::string& key, const ArgList& args) {
  return Localization::Translate(text, key, Box(text, args));
}

// Weapon 56: six lines; a line with another number of values has its own key.
std::string BuildWeapon56(engine::Ref<engine::TMP_Text> text, int level) {
  const std::string n1(WeaponBase::kTextLineN1);
  std::string out = Line(text, "weapon_level_56_line1", {20});
  out += n1;
  // Level 5 puts a third value in front, so it needs another key: (3, 1, 200) instead of (1, 200).
  out += level == 5 ? Line(text, "weapon_level_56_line2_three", {3, 1, 200}) : Line(text, "weapon_level_56_line2", {1, 200});
  out += n1;
  out += level == 1 ? Line(text, "weapon_level_56_line3_one", {25})
                    : Line(text, "weapon_level_56_line3", {25, level == 5 ? 25 : 10});
  out += n1;
  out += level <= 2 ? Line(text, "weapon_level_56_line4_one", {15})
                    : Line(text, "weapon_level_56_line4", {15, level == 5 ? 50 : 20});
  out += n1;
  out += level <= 3 ? Line(text, "weapon_level_56_line5_one", {0.3})
                    : Line(text, "weapon_level_56_line5", {0.3, level == 5 ? 50 : 20});
  out += WeaponBase::kTextLineN2;
  // Only level 5 closes with the end fragment; the other levels stop after their sixth line.
  if (level == 5) {
    out += Line(text, "weapon_level_56_line6_max", {});
    out += WeaponBase::kTextEnd;
  } else {
    out += Line(text, "weapon_level_56_line6", {});
  }
  return out;
}

// Weapon 67: three lines, a fourth from level 3 and a fifth at level 5.
std::string BuildWeapon67(engine::Ref<engine::TMP_Text> text, int level) {
  // Indexed with level - 1, so level has to be 1 to 5, which BuildLevelUpText checks before
  // calling. Level 3 picks fragment 11.
  static constexpr std::array<int, 5> kLine3Fragment{32, 36, 11, 14, 16};
  const std::string n1(WeaponBase::kTextLineN1);
  std::string out = Line(text, "weapon_level_67_line1", {10, 5});
  out += n1;
  out += Line(text, "weapon_level_67_line2", {1});
  out += n1;
  out += Line(text, "weapon_level_67_line3", {V(kLine3Fragment[static_cast<std::size_t>(level - 1)])});
  if (level >= 3) {
    out += n1;
    out += Line(text, "weapon_level_67_line4", {20, 10});
  }
  if (level == 5) {
    out += n1;
    out += Line(text, "weapon_level_67_line5", {50, 25});
  }
  // The end fragment must come after the last line, whether that is the fourth or the fifth, so it
  // stands outside both blocks and is added once.
  if (level >= 3) out += WeaponBase::kTextEnd;
  return out;
}

std::string BuildFromTable(const std::map<int, LevelRow>& table, engine::Ref<engine::TMP_Text> text, int weapon,
                           int level) {
  // BuildUpgradeText arrives here without a check of its own, and the level becomes an array index
  // below.
  if (level < 1 || level > 5) return {};
  auto it = table.find(weapon);
  // A weapon without a row gives an empty text, not an error.
  if (it == table.end()) return {};
  return BuildEntry(text, weapon, it->second[static_cast<std::size_t>(level - 1)]);
}

}  // namespace

// The level check comes first because the builder of weapon 67 indexes an array by level. Both
// special weapons are picked out before the table, which has no rows for them.
std::string WeaponBase::BuildLevelUpText(engine::Ref<engine::TMP_Text> text, int weapon_id, int level) {
  if (level < 1 || level > 5) return {};
  if (weapon_id == kWeaponDecoySummon) return BuildWeapon56(text, level);
  if (weapon_id == kWeaponHeldVariantShot) return BuildWeapon67(text, level);
  return BuildFromTable(TableB(), text, weapon_id, level);
}

// Reads the variant-A table alone. Weapons 56 and 67 have no special case here and no row there,
// so they give an empty text.
std::string WeaponBase::BuildUpgradeText(engine::Ref<engine::TMP_Text> text, int weapon_id, int level) {
  return BuildFromTable(TableA(), text, weapon_id, level);
}

// Out-of-range indexes are treated differently at each end: above 45 gives an empty text, while a
// negative index gets the fallback name.
std::string WeaponBase::BuildUpgradeName(engine::Ref<engine::TMP_Text> text, int upgrade_index, int weapon_id) {
  if (upgrade_index > 45) return {};
  std::string key;
  // Index 2 is the one name that depends on the weapon: three weapons have their own key and the
  // rest share upgrade_name_02.
  if (upgrade_index == 2) {
    key = weapon_id == kWeaponSeeker ? "upgrade_name_02_w09" : weapon_id == kWeaponOrbitBlade ? "upgrade_name_02_w18"
                                                  : weapon_id == kWeaponChainStrike ? "upgrade_name_02_w26"
                                                                    : "upgrade_name_02";
  } else if (upgrade_index < 0 || upgrade_index == 11 || upgrade_index == 23) {
    // Indexes 11 and 23 land here as well, so neither asks for a numbered key.
    key = "upgrade_name_fallback";
  } else {
    key = "upgrade_name_" + Two(upgrade_index);
  }
  return Localization::Translate(text, key);
}

std::string WeaponBase::BuildUpgradeDescription(engine::Ref<engine::TMP_Text> text, int upgrade_index) {
  std::string out;
  AppendUpgradeDescription(out, text, upgrade_index);
  return out;
}

// Appends to the caller's string and leaves it untouched for an index outside 0 to 45.
void WeaponBase::AppendUpgradeDescription(std::string& out, engine::Ref<engine::TMP_Text> text, int upgrade_index) {
  if (upgrade_index < 0 || upgrade_index > 45) return;
  // Written in place, key and values: a level-up screen asks for three of these at once, mid-run.
  std::array<engine::Boxed, 4> values;
  std::size_t count = 0;
  auto set = [&](std::initializer_list<engine::Boxed> list) {
    // Nothing checks the bound here. The longest list, case 29, fills all four places, so a case
    // with five values needs a larger array.
    for (const engine::Boxed& v : list) values[count++] = v;
  };
  // The int32_t and double literals fix the boxed type of each value. An index without a case
  // keeps count at 0 and is still translated, just without values.
  switch (upgrade_index) {
    case 10: set({int32_t{10}}); break;
    case 13: set({int32_t{10}, int32_t{15}}); break;
    case 29: set({int32_t{5}, int32_t{5}, int32_t{5}, int32_t{5}}); break;
    case 35: set({int32_t{10}, 0.2}); break;
    case 36: set({int32_t{5}}); break;
    case 37: set({int32_t{100}}); break;
    case 43: set({int32_t{3}, 0.02, int32_t{5}}); break;
    case 44: set({int32_t{5}, int32_t{20}}); break;
    default: break;
  }
  // The longest key, such as upgrade_description_45, has 22 characters. The returned length is
  // used unchecked, so a longer prefix must still fit the buffer.
  char key[32];
  const int length = std::snprintf(key, sizeof key, "upgrade_description_%02d", upgrade_index);
  // The key view and the value span point at locals of this function, so they are valid only for
  // the duration of this call.
  Localization::AppendTranslation(out, text, std::string_view(key, static_cast<size_t>(length)),
                                  std::span<const engine::Boxed>(values.data(), count));
}

namespace {

// The number formats of the upgrade values: plain numbers drop a trailing zero, cooldowns keep two
// decimals, multipliers show what the number needs.
std::string DefaultNumber(float v) { return Localization::FormatNumber(v, false); }
std::string CooldownNumber(float v) { return Localization::FormatNumber(v, true); }

// The number arrives already formatted, so the key adds only the wording around it and cannot
// alter the decimals.
std::string ValueWith(std::string_view key, std::string number) {
  return Localization::Translate({}, key, Localization::Args{std::move(number)});
}

std::string YesNo(bool yes) { return Localization::Translate({}, yes ? "upgrade_value_yes" : "upgrade_value_no"); }

}  // namespace

std::string WeaponBase::GetUpgradeValueText(int index) {
  switch (index) {
    // The bonus is the number of upgrades taken times the row's value: two upgrades at a value_1
    // of 5 show 10.
    case 0: return DefaultNumber(static_cast<float>(UpgradeCount(kUpgradeDamage)) * StatsRow().value_1);
    case 1: return ValueWith("upgrade_value_seconds", CooldownNumber(GetCooldown()));
    case 2: return Localization::FormatInt(GetAmount());
    case 3: {
      Player* player = GameState::player.get();
      // Without a player the text falls back to the part that the weapon's own upgrades give.
      const float chance = player != nullptr ? player->GetCriticalChance(this) : 0.0f;
      // The 0.001 keeps a chance such as 0.05 from truncating to 4.
      const float percent = (static_cast<float>(UpgradeCount(kUpgradeCritChance)) * StatsRow().value_3 + 0.001f + chance) * 100.0f;
      // Truncates instead of rounding: an upgrade part of 0.25 and a chance of 0.05 become 0.301,
      // then 30.1, and show as 30.
      return ValueWith("upgrade_value_percent", Localization::FormatInt(static_cast<int>(std::trunc(percent))));
    }
    // The getter returns the bonus above normal damage, so 0.5 shows as a multiplier of 1.5.
    case 4: return ValueWith("upgrade_value_multiplier", DefaultNumber(GetCritDamage() + 1.0f));
    case 5: return ValueWith("upgrade_value_speed", DefaultNumber(GetProjectileValueA()));
    case 6: return ValueWith("upgrade_value_distance", DefaultNumber(GetAreaValue()));
    case 7: return Localization::FormatInt(GetBounceLimit(nullptr));
    case 8: return YesNo(UpgradeCount(kUpgradePierce) > 0);
    case 10:
      return ValueWith("upgrade_value_percent",
                       Localization::FormatInt(static_cast<int>(std::trunc(GetDurationValue() * 100.0f))));
    case 11: return ValueWith("upgrade_value_distance", DefaultNumber(GetProjectileValueB()));
    case 29:
    // The index itself serves as the upgrade id, so these two show how often they were taken.
    case 32: return Localization::FormatInt(UpgradeCount(index));
    case 34:
    case 35:
    // All three indexes report the state of the same switch, kUpgradeGridRows, not one of their
    // own.
    case 36: return YesNo(GetHitMask(kUpgradeGridRows));
    default: break;
  }
  // The switch upgrades show whether they are on.
  if (index == 9 || (index >= 12 && index <= 20) || (index >= 22 && index <= 28) || index == 30 || index == 31 ||
      index == 33)
    return YesNo(GetHitMask(index));
  // Reached for index 21, for indexes above 36 and for negative ones, which have no value to show.
  return {};
}

}  // namespace game
