/*
 * Maps weapon, item, enemy and constellation ids to book entries through tables of id ranges, and
 * records which entries are discovered. The result of a mapping can go straight to Discover,
 * because an id without an entry gives 0 and Discover ignores 0. The flags live in GameState,
 * where IsDiscovered reads them and Discover recounts them for the statistics and achievements.
 */
#include "src/profile/collection_book.h"

#include <array>

#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/analytics_events.h"
#include "src/profile/unlock_registry.h"

namespace game {

namespace {

constexpr AnalyticsParam kEntryParam{22};
constexpr int kCollectionUnlockGroup = 79;

// One run of consecutive inputs mapped to consecutive entries (entry 0: no entry).
struct Span {
  // Both ends are inclusive, and entry belongs to first; later ids in the run count up from it.
  int first, last, entry;
};

// The first span holding the id wins, and an id outside the spans gives 0. Weapon 20 falls in {17,
// 28, 37}, so its entry is 37 + (20 - 17) = 40.
template <std::size_t N>
CollectionEntryId Lookup(const std::array<Span, N>& spans, int id) {
  // A zero entry must stay zero across its whole run: enemy 71 in {70, 71, 0} would otherwise
  // become entry 1, which is the entry of weapon 0.
  for (const Span& s : spans)
    if (id >= s.first && id <= s.last) return CollectionEntryId{s.entry == 0 ? 0 : s.entry + (id - s.first)};
  return CollectionEntryId{0};
}

constexpr std::array<Span, 27> kWeapons = {{{0, 0, 1},     {1, 1, 2},     {2, 2, 13},    {3, 3, 4},     {4, 4, 7},
                                            {5, 5, 11},    {6, 6, 5},     {7, 7, 8},     {8, 8, 10},    {9, 9, 3},
                                            {10, 10, 6},   {11, 11, 9},   {12, 12, 16},  {13, 13, 12},  {14, 14, 14},
                                            {15, 15, 15},  {16, 16, 17},  {17, 28, 37},  {29, 29, 134}, {30, 39, 159},
                                            {40, 43, 180}, {44, 62, 204}, {63, 68, 294}, {69, 71, 306}, {72, 75, 329},
                                            {76, 77, 334}, {78, 78, 356}}};

// Id 0 has no entry here, unlike weapon 0, and neither has item 123. Item 100 lies in {77, 108,
// 239} and gives 239 + 23 = 262.
constexpr std::array<Span, 29> kItems = {{{1, 21, 49},     {22, 47, 95},    {48, 48, 126},   {49, 49, 128},
                                          {50, 50, 127},   {51, 55, 129},   {56, 56, 154},   {57, 57, 149},
                                          {58, 58, 151},   {59, 59, 150},   {60, 60, 152},   {61, 61, 153},
                                          {62, 72, 169},   {73, 76, 224},   {77, 108, 239},  {109, 109, 277},
                                          {110, 117, 336}, {118, 122, 345}, {123, 123, 0},   {124, 124, 351},
                                          {125, 125, 352}, {126, 126, 355}, {127, 129, 358}, {130, 130, 362},
                                          {131, 131, 363}, {132, 132, 371}, {133, 133, 364}, {134, 134, 366},
                                          {0, 0, 0}}};

constexpr std::array<Span, 33> kEnemies = {{{1, 7, 18},      {8, 8, 26},      {9, 9, 25},      {10, 19, 27},
                                            {20, 20, 89},    {21, 21, 124},   {22, 25, 90},    {26, 28, 121},
                                            {29, 29, 125},   {30, 30, 94},    {31, 34, 155},   {35, 48, 135},
                                            {49, 49, 184},   {50, 50, 0},     {51, 68, 186},   {69, 69, 223},
                                            {70, 71, 0},     {72, 82, 228},   {83, 87, 271},   {88, 88, 275},
                                            {89, 104, 278},  {105, 106, 0},   {107, 107, 327}, {108, 108, 328},
                                            {109, 126, 309}, {127, 127, 353}, {128, 128, 354}, {129, 129, 357},
                                            {130, 130, 361}, {131, 131, 365}, {132, 134, 367}, {0, 0, 0},
                                            {0, 0, 0}}};

constexpr std::array<Span, 6> kConstellations = {
    {{1, 19, 70}, {20, 25, 0}, {26, 32, 300}, {33, 33, 333}, {34, 34, 344}, {35, 35, 370}}};

// Slot 0 stands for no entry, so valid entries run from 1 to one below the count.
bool ValidEntry(int e) { return e > CollectionBook::kNoEntry && e < kCollectionEntryCount; }

}  // namespace

void CollectionBook::Discover(CollectionEntryId entry) {
  const int e = static_cast<int>(entry);
  // 0 is what the mappings answer for an id without an entry: discovering it would count a
  // phantom entry.
  if (!ValidEntry(e)) return;
  auto& found = GameState::collection_discovered;
  // An empty or shorter list grows with undiscovered slots and keeps its flags, which makes the
  // indexing below valid up to the last entry.
  if (static_cast<int>(found.size()) < kCollectionEntryCount) found.resize(kCollectionEntryCount, false);
  // A repeated discovery ends here, so it is neither reported nor checked for unlocks again.
  if (found[static_cast<std::size_t>(e)]) return;
  found[static_cast<std::size_t>(e)] = true;

  const bool variant_a = !GameState::IsVariantB();
  int count = 0;
  // The count is taken afresh from the flags instead of being raised by one, so it agrees with the
  // list whatever the statistic held before.
  for (int i = 1; i < kCollectionEntryCount; ++i) {
    if (!found[static_cast<std::size_t>(i)]) continue;
    ++count;
    if (!variant_a) continue;
    // The running count passes each milestone on its way up. With 80 entries found, a new
    // discovery calls Unlock for 50 and 75 again, not only at the moment they are reached.
    if (count == 50) AchievementRegistry::Unlock(kAchievementCollection50);
    if (count == 75) AchievementRegistry::Unlock(kAchievementCollection75);
    if (count == 100) AchievementRegistry::Unlock(kAchievementCollection100);
  }
  GameState::stats.collection_count = count;
  if (GameState::analytics_sink) GameState::analytics_sink->AddString(2, kEntryParam, EntryName(entry));
  // Comes after the flag and the count are stored, so a check that reads either sees this
  // discovery.
  UnlockRegistry::CheckGroup(kCollectionUnlockGroup);
}

bool CollectionBook::IsDiscovered(CollectionEntryId entry) {
  const int e = static_cast<int>(entry);
  const auto& found = GameState::collection_discovered;
  // The size test also covers a list that is still empty, for which nothing is discovered.
  return e >= 0 && e < static_cast<int>(found.size()) && found[static_cast<std::size_t>(e)];
}

CollectionEntryId CollectionBook::EntryIndexOfWeapon(WeaponId weapon) {
  return Lookup(kWeapons, static_cast<int>(weapon));
}
CollectionEntryId CollectionBook::EntryIndexOfItem(RunItemId item) { return Lookup(kItems, static_cast<int>(item)); }
CollectionEntryId CollectionBook::EntryIndexOfEnemyKind(EnemyKind kind) {
  return Lookup(kEnemies, static_cast<int>(kind));
}
CollectionEntryId CollectionBook::EntryIndexOfConstellation(ConstellationId constellation) {
  return Lookup(kConstellations, static_cast<int>(constellation));
}

std::string CollectionBook::EntryName(CollectionEntryId entry) {
  return "Entry" + std::to_string(static_cast<int>(entry));
}

}  // namespace game
