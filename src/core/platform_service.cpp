/*
 * Fallback answers for a game without a platform: leaderboard requests fail at once, the language
 * comes from the system, and a stage finds its board by table lookup.
 */
#include "src/core/platform_service.h"

#include <array>

#include "src/core/game_state.h"
#include "src/core/localization.h"

namespace game {

void PlatformService::RequestLeaderboardEntries(int, LeaderboardCallback callback, int, int, bool, bool, bool) {
  // The callback runs before this call returns; calling an empty std::function would throw, hence
  // the test.
  if (callback) callback({}, false);
}

int PlatformService::LeaderboardForMode(int stage, int family) {
  constexpr int kCurrent = -1;
  static constexpr std::array<int, 20> family1 = {kCurrent, 0, kCurrent, kCurrent, kCurrent, kCurrent, kCurrent,
                                                  kCurrent, kCurrent, 2, 3, 4, 2, 3, 4, 0, 5, 6, 7, 8};
  static constexpr std::array<int, 20> family2 = {15, 15, 12, 13, 14, 16, 17, 18, 19, 12,
                                                  13, 14, kCurrent, kCurrent, kCurrent, kCurrent, kCurrent,
                                                  kCurrent, kCurrent, kCurrent};
  // Keeps the index within the 20 entries. Stage 9 gives board 2 in family 1 and 12 in family 2,
  // while stage 0 in family 1 holds kCurrent and gives the current stage.
  if (stage < 0 || stage >= 20 || (family != 1 && family != 2)) return GameState::current_stage;
  int board = (family == 1 ? family1 : family2)[static_cast<size_t>(stage)];
  return board == kCurrent ? GameState::current_stage : board;
}

GameLanguage PlatformService::GetLanguage() { return Localization::DetectSystemLanguage(); }

}  // namespace game
