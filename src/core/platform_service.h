#pragma once
// The one door to the platform the game runs on (achievements, statistics, leaderboards, UI
// language, handheld detection). Callers use only these virtual operations; the base gives a
// harmless default for every one, so a build without a platform swaps in the base.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "src/core/ids.h"

namespace game {

enum class GameLanguage : int;

// One row of a leaderboard page.
struct LeaderboardEntry {
  bool is_local_user = false;
  std::string name;  // empty until the platform knows it
  int global_rank = 0;
  std::string user_id_text;  // the user id in decimal digits
  int score = 0;
  uint64_t user_id = 0;
};
using LeaderboardCallback = std::function<void(const std::vector<LeaderboardEntry>&, bool ok)>;

class PlatformService : public engine::Behaviour {
 public:
  // The engine drives the service: waking initialises it, every frame ticks it.
  void Awake() override { Initialise(); }
  void Update() override { Tick(); }

  virtual void Initialise() {}
  virtual void SetAchievement(AchievementId) {}
  virtual void SetUnlockAchievement(UnlockId) {}
  virtual void Tick() {}
  virtual bool IsSteamDeck() { return false; }
  virtual void UploadScore(int /*score*/, bool /*also_second_board*/) {}
  // Default: answers at once with no entries and false.
  virtual void RequestLeaderboardEntries(int board, LeaderboardCallback callback, int first, int last, bool flag,
                                         bool global, bool after_upload);
  // Opens the platform's page of a user (id in decimal digits).
  virtual void OpenUserPage(const std::string& /*user_id_text*/) {}
  // Shows the platform's on-screen keyboard; true when shown. The callback runs when it closes.
  virtual bool ShowFloatingKeyboard(std::function<void()> /*on_dismissed*/, int /*width*/, int /*height*/,
                                    float /*x*/, float /*y*/) {
    return false;
  }
  // Default: the system's language.
  virtual GameLanguage GetLanguage();
  virtual void NotifyMainMenu(bool /*variant_a*/) {}
  virtual void NotifyKindKilled(int, int) {}

  // The leaderboard of a stage in family 1 or 2; every other pair gives GameState.current_stage.
  static int LeaderboardForMode(int stage, int family);
};

}  // namespace game
