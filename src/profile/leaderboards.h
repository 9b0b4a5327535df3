#pragma once
// The twenty leaderboards of the game (indexed like the stage ids) and the records the
// leaderboard half of SteamIntegration keeps between frames.
#include <array>
#include <cstdint>
#include <string_view>

#include "src/core/platform_service.h"

namespace game {

inline constexpr int kLeaderboardCount = 20;
inline constexpr int kNoLeaderboard = 20;  // "no board": idle request, empty queue, no find pending

// Platform names of the boards, by board index.
inline constexpr std::array<std::string_view, kLeaderboardCount> kLeaderboardNames = {
    "mode_00", "mode_01", "mode_02", "mode_03", "mode_04", "mode_05", "mode_06", "mode_07", "mode_08", "mode_09",
    "mode_10", "mode_11", "mode_12", "mode_13", "mode_14", "mode_15", "mode_16", "mode_17", "mode_18", "mode_19"};

// A request waiting for the current one to be published; board kNoLeaderboard = none.
struct LeaderboardQuery {
  int board = kNoLeaderboard;
  LeaderboardCallback callback;
  int first = 0;
  int last = 0;
  bool flag = false;
  bool global = false;
  bool after_upload = false;
};

// Entries read from one download at most: the first page holds 9 positions, the span around the
// user 5, the user's own entry 1. A result claiming more is cut there.
inline constexpr int kFirstPageRows = 9;
inline constexpr int kAroundUserRows = 5;
// Frames a download may take, names included, before what has arrived is published.
inline constexpr int kLeaderboardTimeoutFrames = 300;

}  // namespace game
