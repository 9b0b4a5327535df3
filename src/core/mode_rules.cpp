/*
 * Answers questions about game modes from fixed tables and guards access to the stage flags and
 * counts in GameState. The class holds no state of its own. Order and grade are separate rankings,
 * and only the grade decides whether a mode's rank is reached.
 */
#include "src/core/mode_rules.h"

#include <cstddef>

#include "engine/app/debug.h"
#include "src/core/game_state.h"

namespace game {

namespace {

// Indexed by mode - 2, as are kGrade and kNames, so the three need one entry per mode in the same
// sequence. Mode 6 has order 2 but grade 4.
constexpr int kOrder[] = {0, 1, 3, 5, 2, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14};   // modes 2..16
constexpr int kGrade[] = {-1, 1, 3, 2, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};  // modes 2..16

}  // namespace

int ModeRules::GetModeOrder(int mode) { return mode >= 2 && mode <= 16 ? kOrder[mode - 2] : 0; }

int ModeRules::GetModeGrade(int mode) {
  if (mode >= 2 && mode <= 16) return kGrade[mode - 2];
  return mode == 0 ? 0 : -1;
}

// Compares grades, not mode numbers: with mode 4 as the highest (grade 3), mode 5 (grade 2) counts
// as reached and mode 6 (grade 4) does not.
bool ModeRules::IsModeRankReached(int mode) {
  return GetModeGrade(GameState::highest_mode_reached) >= GetModeGrade(mode);
}

std::string ModeRules::GetModeName(int mode) {
  static const char* const kNames[] = {"Training Grounds", "The Maw",     "Ash Fields",   "Hollow Keep",
                                       "The Maw (Hard)",   "Ash Fields (Hard)", "Hollow Keep (Hard)",
                                       "Endless Night",    "Trial of Blades", "Trial of Fire", "Trial of Frost",
                                       "Trial of Storms",  "Trial of Shadows", "Trial of Bones", "Trial of Stars"};
  if (mode >= 2 && mode <= 16) return kNames[mode - 2];
  return "Unknown Stage";
}

void ModeRules::MarkStageUnlocked(int stage) {
  // Returns before the range check so these two stages log no error.
  if (stage == 0 || stage == 17) return;
  auto& unlocked = GameState::stats.stages_unlocked;
  if (stage < 0 || stage >= static_cast<int>(unlocked.size())) {
    engine::Debug::LogError("game manager: stage " + std::to_string(stage) + " has no unlock flag");
    return;
  }
  unlocked[static_cast<std::size_t>(stage)] = true;
}

int ModeRules::GetStageCount(int index) {
  const auto& counts = GameState::stats.stage_counts;
  if (index < 0 || index >= static_cast<int>(counts.size())) return 0;
  return counts[static_cast<std::size_t>(index)];
}

void ModeRules::BuildTierChancesA(TierChances& out) { out = BuildTierChancesB(); }

// The chances add up to 1, and the last rarity has none.
TierChances ModeRules::BuildTierChancesB() { return {0.55f, 0.3f, 0.1f, 0.045f, 0.005f, 0.0f}; }

}  // namespace game
