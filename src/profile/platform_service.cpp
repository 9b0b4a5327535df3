/*
 * Answers a leaderboard request at once with an empty result and false, and reports the system
 * language.
 */
#include "src/profile/platform_service.h"

#include "src/core/localization.h"

namespace game {

void PlatformService::RequestLeaderboardEntries(int, LeaderboardCallback callback, int, int, bool, bool, bool) {
  if (callback) callback({}, false);
}

GameLanguage PlatformService::GetLanguage() { return Localization::DetectSystemLanguage(); }

}  // namespace game
