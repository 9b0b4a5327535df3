/*
 * Copies a run's numbers between the player, its shop and an array of doubles. One table pairs
 * each place in the array with a pointer to a member, and both directions loop over that table.
 * The pointer's type decides whether the player or the shop is meant and which cast applies.
 */
#include "src/player/carried_run_values.h"

#include <algorithm>
#include <cstddef>
#include <variant>

#include "src/player/player_controller.h"
#include "src/run/modifier_key.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/run_shop.h"

namespace game {

namespace {

using PlayerInt = int PlayerController::*;
using PlayerFloat = float PlayerController::*;
using ShopInt = int RunShop::*;

struct CarriedSlot {
  std::size_t index;
  std::variant<PlayerInt, PlayerFloat, ShopInt> member;
  double lowest;  // the smallest value read back
};

// Lies below every finite int or float, so the clamp on reading leaves such a value as it is.
constexpr double kAny = -1.0e300;

// Places 1 to 3 belong to the run shop: its price steps start at 1, its re-roll count at 0. Place 4
// holds the stored level-ups that top the experience up, place 5 the queued ones the player takes.
const std::array<CarriedSlot, 13> kSlots{{
    {0, &PlayerController::level, kAny},
    {1, &RunShop::banishPriceStep, 1.0},
    {2, &RunShop::rerollCount, 0.0},
    {3, &RunShop::lockPriceStep, 1.0},
    {4, &PlayerController::bonus_levels, kAny},
    {5, &PlayerController::queued_level_ups, kAny},
    {6, &PlayerController::experience_needed, kAny},
    {7, &PlayerController::carry_value, kAny},
    {8, &PlayerController::boss_kills, kAny},
    {9, &PlayerController::run_kills, kAny},
    {10, &PlayerController::experience, kAny},
    {11, &PlayerController::health, kAny},
    {12, &PlayerController::experience_spent, kAny},
}};

}  // namespace

bool RunCarriesAcrossStages() {
  // The null test comes first, so without current modifiers the answer is false and no stat is
  // looked up.
  return RunModifiers::Current() != nullptr &&
         RunModifiers::GetModifiedStat(0.0f, ModifierKey::KeepRunModifiers, true) > 0.0f;
}

void WriteCarriedValues(const PlayerController& player, std::array<double, 13>& values) {
  const RunShop* shop = player.shop.get();
  for (const CarriedSlot& slot : kSlots) {
    double& out = values[slot.index];
    if (const auto* m = std::get_if<PlayerInt>(&slot.member)) out = player.**m;
    if (const auto* m = std::get_if<PlayerFloat>(&slot.member)) out = player.**m;
    // Without a shop the places 1 to 3 keep whatever the array held before the call.
    if (const auto* m = std::get_if<ShopInt>(&slot.member); m != nullptr && shop != nullptr) out = shop->**m;
  }
}

void ReadCarriedValues(PlayerController& player, const std::array<double, 13>& values) {
  RunShop* shop = player.shop.get();
  for (const CarriedSlot& slot : kSlots) {
    // An array still full of zeros gives price steps of 1 and a re-roll count of 0. Doubles hold
    // every int and float exactly, so the casts below return the number that was written.
    const double v = std::max(values[slot.index], slot.lowest);
    if (const auto* m = std::get_if<PlayerInt>(&slot.member)) player.**m = static_cast<int>(v);
    if (const auto* m = std::get_if<PlayerFloat>(&slot.member)) player.**m = static_cast<float>(v);
    if (const auto* m = std::get_if<ShopInt>(&slot.member); m != nullptr && shop != nullptr) shop->**m = static_cast<int>(v);
  }
}

}  // namespace game
