/*
 * Maps the sparse achievement ids to dense indexes and uses these as positions in the saved flag
 * lists of GameState. BuildIndexMap has to run first: until then IndexOf answers -1, so lookups
 * read as locked and Unlock does nothing. Unlock sets the flag, has ClaimReward pay out, then
 * informs analytics, the save and the platform service. Targets, progress values and rewards come
 * from tables keyed by the id itself, and CheckStatAchievements compares kill counters with its
 * own thresholds and feeds Unlock.
 */
#include "src/profile/achievement_registry.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/platform_service.h"
#include "src/profile/analytics_events.h"

namespace game {

namespace {

// Bounds the ids and also sizes the index and name tables. The 114 values from 0 to 113 less the
// 19 gaps give the 95 of kMemberCount, so a raised limit needs its new gaps listed below and that
// count adjusted.
constexpr int kLargestId = 113;
constexpr AnalyticsParam kAchievementParam{20};

// Ids in 2..113 that are no members of the enumeration.
constexpr std::array<int, 19> kNotMembers = {41, 42, 46, 59, 60, 61, 68, 72, 73, 76,
                                             77, 78, 79, 80, 81, 82, 83, 92, 110};
// Unlock refuses these ids and the unclaimed-reward check skips them. They still have a dense
// index, a target and a reward entry.
constexpr std::array<int, 13> kExcluded = {10, 11, 55, 56, 58, 64, 65, 66, 71, 75, 84, 85, 112};

bool IsMember(int id) {
  if (id < 0 || id > kLargestId) return false;
  return std::find(kNotMembers.begin(), kNotMembers.end(), id) == kNotMembers.end();
}

// The members in declaration order (ascending values), 0 first.
const std::vector<AchievementId>& AllMembers() {
  static const std::vector<AchievementId> members = [] {
    std::vector<AchievementId> out;
    for (int id = 0; id <= kLargestId; ++id)
      if (IsMember(id)) out.push_back(AchievementId{id});
    return out;
  }();
  return members;
}

// Dense index per id value (-1: none); filled by BuildIndexMap.
std::array<int, kLargestId + 1> g_index = [] {
  std::array<int, kLargestId + 1> a{};
  a.fill(-1);
  return a;
}();
std::vector<AchievementId> g_keys;  // the index's keys in insertion order
// Serves as the next free index during the build, as the number of members afterwards, and as the
// sign that the build has been done.
int g_count = 0;

int AchievementNum(AchievementId id) { return static_cast<int>(id); }

// An index outside the list gives a zero value, so a counter list shorter than expected reads as
// no progress.
template <class T>
T At(const std::vector<T>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<std::size_t>(i)] : T{};
}

bool FlagAt(const BoolArray& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) && v[static_cast<std::size_t>(i)]; }

void SetFlag(BoolArray& v, int i, bool value) {
  if (i < 0) return;
  // Grows straight to the full member count where possible: with 94 members, setting index 5 of an
  // empty list makes it 94 long with the new entries false. Negative indexes are dropped above, so
  // the cast cannot wrap.
  if (static_cast<int>(v.size()) <= i) v.resize(static_cast<std::size_t>(std::max(i + 1, g_count)), false);
  v[static_cast<std::size_t>(i)] = value;
}

bool In(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

std::string FormatAmount(float amount) {
  char buf[32];
  // This format drops trailing zeros, so 50 prints as "50". From a million on it would switch to
  // exponent form; the largest amount in the reward table is 10000.
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(amount));
  return buf;
}

}  // namespace

// Indexes follow ascending ids and skip 0 and the gaps: id 1 gets 0, id 40 gets 39 and id 43 gets
// 40. Adding or removing a member in the middle shifts the index of each later id, and with it the
// flag position that id reads in lists already filled.
void AchievementRegistry::BuildIndexMap() {
  if (g_count > 0) return;  // a second build would only repeat the same keys
  for (AchievementId id : AllMembers()) {
    if (AchievementNum(id) == 0) continue;
    g_index[static_cast<std::size_t>(AchievementNum(id))] = g_count++;
    g_keys.push_back(id);
  }
}

int AchievementRegistry::count() { return g_count; }

int AchievementRegistry::IndexOf(AchievementId id) {
  const int n = AchievementNum(id);
  return n >= 0 && n <= kLargestId ? g_index[static_cast<std::size_t>(n)] : -1;
}

AchievementId AchievementRegistry::GetAchievementAt(int index) {
  if (index < 0 || index >= g_count) return AchievementId::None;
  return g_keys[static_cast<std::size_t>(index)];
}

const std::vector<AchievementId>& AchievementRegistry::Members() { return AllMembers(); }

std::string_view AchievementRegistry::MemberName(AchievementId id) {
  // The names are the platform's achievement names as well.
  static const std::array<std::string, kLargestId + 1> names = [] {
    // The returned views point into this static array, so they stay valid after the call. Gaps
    // keep an empty string.
    std::array<std::string, kLargestId + 1> a;
    for (int i = 0; i <= kLargestId; ++i)
      if (IsMember(i)) a[static_cast<std::size_t>(i)] = i == 0 ? "None" : "ACH_" + std::to_string(i);
    return a;
  }();
  const int n = AchievementNum(id);
  return n >= 0 && n <= kLargestId ? std::string_view(names[static_cast<std::size_t>(n)]) : std::string_view();
}

// Old entry 42 becomes id 43, while entries 40 and 41 give None because ids 41 and 42 are gaps.
// Entry 113 lies within the old count but leads to 114, above the largest id, and gives None too.
AchievementId AchievementRegistry::FromOldOrder(int j) {
  // The old order's j-th entry is the achievement one above it.
  if (j < 0 || j >= kOldOrderCount || !IsMember(j + 1)) return AchievementId::None;
  return AchievementId{j + 1};
}

bool AchievementRegistry::IsUnlocked(AchievementId id) {
  return FlagAt(GameState::achievements_unlocked, IndexOf(id));
}

bool AchievementRegistry::IsExcluded(AchievementId id) {
  return std::find(kExcluded.begin(), kExcluded.end(), AchievementNum(id)) != kExcluded.end();
}

// Calling it again for a granted achievement changes nothing, which lets CheckStatAchievements
// call it on each pass over its table.
void AchievementRegistry::Unlock(AchievementId id) {
  const int d = IndexOf(id);
  if (d < 0 || IsExcluded(id)) return;
  if (FlagAt(GameState::achievements_unlocked, d)) return;
  // The flag has to be set before ClaimReward, which turns away any achievement that is still
  // locked.
  SetFlag(GameState::achievements_unlocked, d, true);
  ClaimReward(id, true);
  if (GameState::analytics_sink) GameState::analytics_sink->AddString(2, kAchievementParam, std::string(MemberName(id)));
  GameState::SaveGame(-1);
  if (auto service = GameState::platform_services) service->SetAchievement(id);
}

void AchievementRegistry::ClaimReward(AchievementId id, bool save) {
  const int d = IndexOf(id);
  if (d < 0) return;
  if (!FlagAt(GameState::achievements_unlocked, d) || FlagAt(GameState::achievement_rewards_claimed, d)) return;
  const AchievementReward r = GetReward(id);
  SetFlag(GameState::achievement_rewards_claimed, d, true);
  // Experience and characters are handed out here. For the other kinds just the claimed flag is
  // recorded. Experience is followed by ApplyLevelUps because the new total may reach a further
  // level.
  if (r.kind == 0) {
    GameState::stats.profile_experience += r.amount;
    GameState::ApplyLevelUps(false);
  } else if (r.kind == 1) {
    auto& states = GameState::character_states;
    if (r.character_id >= 0 && r.character_id < static_cast<int>(states.size()))
      states[static_cast<std::size_t>(r.character_id)] = 2;
  }
  if (save) GameState::SaveGame(-1);
}

// Experience or a character already granted is not taken back, and with both flags cleared a later
// Unlock pays the reward again. Nothing is saved here.
void AchievementRegistry::Relock(AchievementId id) {
  const int d = IndexOf(id);
  if (d < 0) return;
  SetFlag(GameState::achievements_unlocked, d, false);
  SetFlag(GameState::achievement_rewards_claimed, d, false);
}

int AchievementRegistry::CountUnlocked() {
  int n = 0;
  for (int i = 0; i < g_count; ++i) n += FlagAt(GameState::achievements_unlocked, i) ? 1 : 0;
  return n;
}

int AchievementRegistry::CountExcluded() {
  int n = 0;
  for (AchievementId id : g_keys) n += IsExcluded(id) ? 1 : 0;
  return n;
}

namespace {
// Id 1 is a member but has no texts of its own, so it gets the unknown keys like the gaps do.
bool HasTexts(int id) { return id >= 2 && id <= kLargestId && IsMember(id); }
}  // namespace

std::string AchievementRegistry::GetNameKey(AchievementId id) {
  return HasTexts(AchievementNum(id)) ? "achievement_" + std::to_string(AchievementNum(id)) + "_name" : "achievement_unknown_name";
}

std::string AchievementRegistry::GetDescriptionKey(AchievementId id) {
  return HasTexts(AchievementNum(id)) ? "achievement_" + std::to_string(AchievementNum(id)) + "_description"
                           : "achievement_unknown_description";
}

int AchievementRegistry::GetTarget(AchievementId id) {
  const int n = AchievementNum(id);
  // This group is handled before the table because its target depends on the variant.
  if ((n >= 26 && n <= 39) || In(n, {106, 107, 108, 112})) return GameState::IsVariantB() ? 11880000 : 5000;
  struct Row {
    int target;
    std::initializer_list<int> ids;
  };
  static const Row rows[] = {
      {2, {89}},           {3, {84, 85, 90}},       {4, {91}},           {5, {47}},
      {6, {43}},           {10, {7, 48, 50, 51, 94}}, {15, {8, 49, 99}},   {18, {9}},
      {20, {52}},          {25, {10}},              {30, {11}},          {50, {40, 103}},
      {75, {56}},          {100, {14, 44, 75, 105}}, {200, {2, 102}},     {350, {104}},
      {400, {3}},          {500, {15, 101}},        {800, {4}},          {1000, {5, 16, 18, 100}},
      {1500, {6, 17}},     {2000, {23, 93}},        {3000, {24}},        {5000, {12, 13, 19, 45}},
      {10000, {20, 25}},   {25000, {21}},           {50000, {22}}};
  // The first row holding the id decides, so each id should stand in one row: 103 gives 50. Ids in
  // no row have a target of 1, a single step.
  for (const Row& r : rows)
    if (In(n, r.ids)) return r.target;
  return 1;
}

// Several achievements can share one counter and differ in their target: ids 2 to 6 read the same
// value against 200, 400, 800, 1000 and 1500. Ids without a counter report 0.
int AchievementRegistry::GetProgressValue(AchievementId id) {
  const int n = AchievementNum(id);
  const Stats& s = GameState::stats;
  if ((n >= 2 && n <= 6) || n == 93) return s.stat_18;
  if (n >= 7 && n <= 11) return s.stat_21;
  if (n >= 12 && n <= 17) {
    static constexpr std::array<int, 6> kinds = {1, 9, 4, 5, 6, 7};
    // The position in the array is the id minus 12, so id 14 reads kill kind 4. These pairs must
    // agree with the rows in CheckStatAchievements.
    return At(s.kills_by_kind, kinds[static_cast<std::size_t>(n - 12)]);
  }
  if (n >= 18 && n <= 22) return s.stat_01;
  if (n == 23 || n == 24) return s.stat_22;
  if (n == 25) return static_cast<int>(s.total_healed);
  if (n >= 26 && n <= 39) {
    static constexpr std::array<int, 14> rows = {0, 2, 10, 11, 9, 12, 13, 7, 14, 1, 3, 8, 6, 4};
    // The array translates the id into a position in the character counts: id 30 is entry 4 and
    // reads position 9.
    return At(GameState::character_counts, rows[static_cast<std::size_t>(n - 26)]);
  }
  if (n >= 106 && n <= 108) {
    static constexpr std::array<int, 3> rows = {16, 15, 17};
    return At(GameState::character_counts, rows[static_cast<std::size_t>(n - 106)]);
  }
  if (In(n, {40, 56, 75})) return s.collection_count;
  if (n == 43 || n == 94) return s.stat_17;
  if (n == 44) return s.stat_38;
  if (n == 45) return s.critical_hits;
  if (n >= 47 && n <= 49) return s.stat_19;
  if (n == 50) return s.stat_05;
  if (n == 51) return s.stat_06;
  if (n == 52) return s.stat_20;
  if (n == 84) return s.stat_23;
  if (n == 85) return s.stat_24;
  if (n >= 89 && n <= 91) return At(GameState::meta_upgrade_levels, 19);
  if (n == 99) return s.stat_25;
  // Ids 100 to 105 map to kill kinds 11 to 16, the same pairs that CheckStatAchievements uses.
  if (n >= 100 && n <= 105) return At(s.kills_by_kind, n - 89);
  return 0;
}

// The tables are searched in turn and the first hit returns. The braced results fill the struct by
// position, with 27 for no character and 79 for no weapon: id 43 gives character 1, id 13 weapon
// 21 and id 93 constellation 1. Reordering the struct's fields would change the meaning of each
// such line.
AchievementReward AchievementRegistry::GetReward(AchievementId id) {
  const int n = AchievementNum(id);
  AchievementReward r;
  struct Amount {
    float amount;
    std::initializer_list<int> ids;
  };
  static const Amount amounts[] = {
      {5, {65, 66}},          {7, {64}},
      {50, {7, 47}},          {100, {18, 40, 53, 57}},
      {200, {86}},            {250, {17, 49, 104}},
      {300, {54, 105}},       {350, {23, 63, 84}},
      {400, {58}},            {450, {16, 102}},
      {500, {10, 14, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 106, 107, 108, 112}},
      {750, {67, 69, 95, 109}}, {800, {56}},
      {850, {62, 71}},        {1000, {11, 70, 85, 96, 111}},
      {1200, {75, 113}},      {5000, {21}},
      {10000, {22}}};
  for (const Amount& a : amounts)
    if (In(n, a.ids)) {
      r.amount = a.amount;
      return r;
    }
  static const std::array<std::pair<int, int>, 14> characters = {
      {{4, 0}, {43, 1}, {3, 2}, {5, 3}, {45, 8}, {48, 9}, {8, 10}, {20, 11}, {2, 12}, {6, 13}, {99, 14}, {12, 15}, {9, 16}, {15, 17}}};
  for (auto [a, c] : characters)
    if (a == n) return {1, 1.0f, c, 79, 0, 0};
  static const std::array<std::pair<int, int>, 8> constellations = {
      {{93, 1}, {74, 5}, {87, 8}, {103, 9}, {97, 11}, {24, 16}, {94, 17}, {51, 18}}};
  for (auto [a, c] : constellations)
    if (a == n) return {2, 1.0f, 27, 79, c, 0};
  if (In(n, {88, 89, 90, 91})) return {3, 1.0f, 27, 79, 0, 1};
  static const std::array<std::pair<int, int>, 4> weapons = {{{13, 21}, {100, 22}, {101, 23}, {44, 26}}};
  for (auto [a, w] : weapons)
    if (a == n) return {4, 1.0f, 27, w, 0, 0};
  if (In(n, {19, 25, 50, 52, 98})) r.kind = 5;
  // An id in none of the tables leaves with the struct's defaults, which stand for one point of
  // experience.
  return r;
}

// Id 7 gives "50 XP" and id 93 "Constellation1". The dash stands for kinds without a text here and
// for a character name when the table is absent.
std::string AchievementRegistry::GetRewardText(AchievementId id) {
  const AchievementReward r = GetReward(id);
  switch (r.kind) {
    case 0: return FormatAmount(r.amount) + " XP";
    case 1: {
      auto table = GameState::starting_passive_table;
      return table ? table->GetName(CharacterId{r.character_id}) : std::string("-");
    }
    case 2: return "Constellation" + std::to_string(r.constellation_id);
    default: return "-";
  }
}

void AchievementRegistry::CheckStatAchievements() {
  if (GameState::IsVariantB()) return;
  struct Row {
    int kind, kills, achievement;
  };
  // Each threshold equals what GetTarget answers for the same id, for example 1000 for id 100 and
  // 350 for id 104. Change both together, or the displayed goal and the moment of unlocking drift
  // apart.
  static constexpr Row rows[] = {{11, 1000, 100}, {12, 500, 101}, {13, 200, 102}, {14, 50, 103},
                                 {15, 350, 104},  {16, 100, 105}, {1, 5000, 12},  {9, 5000, 13},
                                 {5, 500, 15},    {4, 100, 14},   {6, 1000, 16},  {7, 1500, 17}};
  for (const Row& r : rows)
    if (At(GameState::stats.kills_by_kind, r.kind) >= r.kills) Unlock(AchievementId{r.achievement});
}

// Both flag lists share the dense index, and GetAchievementAt turns it back into an id for the
// exclusion test. The length of the claimed list sets the range, so that list can be read directly
// while the unlocked one goes through FlagAt in case it is shorter.
bool GameState::HasUnclaimedAchievementReward() {
  const int n = static_cast<int>(achievement_rewards_claimed.size());
  for (int i = 0; i < n; ++i) {
    if (AchievementRegistry::IsExcluded(AchievementRegistry::GetAchievementAt(i))) continue;
    if (FlagAt(achievements_unlocked, i) && !achievement_rewards_claimed[static_cast<std::size_t>(i)]) return true;
  }
  return false;
}

}  // namespace game
