// The arena's messages on the HUD: what was asked to show, and for how long.
#include <string>

#include "src/hud/game_hud.h"

namespace game {

void GameHud::ShowAnnouncement(std::string_view key, float seconds) {
  announcement_key = std::string(key);
  announcement_time = seconds;
}

void GameHud::ShowArenaNotice() { ++arena_notices; }

void GameHud::ShowTypedMessage(int type, float seconds) {
  typed_message = type;
  typed_message_time = seconds;
}

void GameHud::SetProgressCount(int current, int total) {
  progress_current = current;
  progress_total = total;
}

}  // namespace game
