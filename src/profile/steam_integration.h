#pragma once
// The platform service on Steam, and the session component that owns the Steam connection and
// pumps its callbacks once per frame.
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "src/core/platform_service.h"
#include "src/profile/leaderboards.h"

namespace platform::steam {
struct CallbackMsg;
}

namespace game {

class SteamIntegration : public PlatformService {
 public:
  static constexpr const char* kUserPagePrefix = "https://steamcommunity.com/profiles/";
  static constexpr const char* kUserPageSuffix = "/";

  bool initialised = false;
  bool stats_dirty = false;  // achievements set since the last successful store
  std::function<void()> keyboard_callback;

  // --- Leaderboards (call handles are the platform's; 0 = none outstanding) ---
  std::array<uint64_t, kLeaderboardCount> find_results{};
  uint64_t upload_result = 0;
  uint64_t range_result = 0;
  uint64_t around_result = 0;
  uint64_t own_result = 0;
  bool persona_listener = false;  // persona-change notices are wanted
  int finding_board = kNoLeaderboard;
  bool download_deferred = false;
  bool upload_done = false;
  bool download_deferred_after_upload = false;
  LeaderboardCallback entries_callback;
  std::vector<uint64_t> board_handles;  // empty until the first board is found; 0 = not found
  std::vector<LeaderboardEntry> entries;
  LeaderboardQuery queued_request;
  int cooldown = 0;
  int current_board = kNoLeaderboard;
  int current_first = 0;
  int current_last = 0;
  bool current_flag = false;
  bool current_global = false;
  // Users of the listed entries whose names are still on their way.
  std::set<uint64_t> awaited_names;
  int download_frames = 0;  // frames the current download has taken
  bool download_incomplete = false;  // a download of the current request never answered

  void Initialise() override;
  void SetAchievement(AchievementId id) override;
  void SetUnlockAchievement(UnlockId id) override;
  // Stores dirty statistics; a store the platform refuses is tried again next frame.
  void Tick() override;
  bool IsSteamDeck() override;
  // Only a user id of decimal digits makes an address; anything else opens nothing.
  void OpenUserPage(const std::string& user_id_text) override;
  bool ShowFloatingKeyboard(std::function<void()> on_dismissed, int width, int height, float x, float y) override;
  GameLanguage GetLanguage() override;
  void UploadScore(int score, bool also_second_board) override;
  void RequestLeaderboardEntries(int board, LeaderboardCallback callback, int first, int last, bool flag, bool global,
                                 bool after_upload) override;

  // The boards are ready once one was found.
  bool LeaderboardsReady() const { return !board_handles.empty(); }
  // Downloads and name look-ups the current request still waits for.
  int pending() const;

  // Platform notices handed over by the session's pump.
  void OnCallback(const platform::steam::CallbackMsg& msg);
  void OnKeyboardDismissed();
  // The platform overlay opened or closed during a run: pause (or ask the player to, during the
  // intro) so the run does not go on behind it.
  void OnOverlayActivated(bool active);
  void FindLeaderboard(int board);
  void OnLeaderboardFound(const platform::steam::CallbackMsg& msg);
  void OnScoreUploaded();
  // Starts the two range downloads of the current request.
  void DownloadEntries(int board, int first, bool global);
  void OnRangeDownloaded(const platform::steam::CallbackMsg& msg);
  void OnOwnEntryDownloaded(const platform::steam::CallbackMsg& msg);
  // A name look-up answered; only users of the current list count.
  void OnPersonaStateChange(uint64_t user);
  void ResolveName(uint64_t user);
  // Sorts the list by position, makes the request idle and hands a copy to its callback.
  void PublishEntries();
  // Per frame: starts deferred downloads, times out stalled ones and starts the queued request.
  void TickLeaderboards();

  // Clears the user's statistics and achievements (debug menu).
  static void ResetAllStats();
  // The platform's language code as a game language; unknown codes give the system language.
  static GameLanguage LanguageFromCode(const std::string& code);
  // Platform achievement names.
  static std::string AchievementName(AchievementId id);
  static std::string UnlockName(UnlockId id);
};

class SteamSession : public engine::Behaviour {
 public:
  static inline SteamSession* Instance = nullptr;
  static inline bool initialized = false;

  void Awake() override;
  void OnEnable() override;
  // Pumps the platform's callbacks to the platform service.
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
