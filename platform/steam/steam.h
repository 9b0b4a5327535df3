#pragma once
// In-process stand-in for the Steam client calls the game makes. Results of asynchronous calls and
// notices come out only through the manual dispatch pump (RunFrame, GetNextCallback), never at once.
// State (achievements, leaderboards) persists in a file in the data folder between runs.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/call.h"

namespace platform::steam {

using SteamID = uint64_t;
using LeaderboardHandle = uint64_t;
using EntriesHandle = uint64_t;
using APICall = uint64_t;

enum class UploadMethod { KeepBest = 1, ForceUpdate = 2 };
enum class DataRequest { Global = 0, GlobalAroundUser = 1, Friends = 2 };

struct LeaderboardEntry {
  SteamID user = 0;
  int global_rank = 0;  // 1 = best
  int32_t score = 0;
};

// Payloads of the callbacks and call results.
struct UserStatsReceived {
  SteamID user = 0;
  int result = 1;  // 1 = OK
};
struct UserStatsStored {
  int result = 1;
};
struct GameOverlayActivated {
  bool active = false;
};
struct FloatingGamepadTextInputDismissed {};
struct PersonaStateChange {
  SteamID user = 0;
};
struct LeaderboardFindResult {
  LeaderboardHandle leaderboard = 0;
  bool found = false;
};
struct LeaderboardScoreUploaded {
  bool success = false;
  LeaderboardHandle leaderboard = 0;
  int32_t score = 0;
  bool score_changed = false;
  int global_rank_new = 0;
  int global_rank_previous = 0;  // 0 when the user had no entry
};
struct LeaderboardScoresDownloaded {
  LeaderboardHandle leaderboard = 0;
  EntriesHandle entries = 0;
  int entry_count = 0;
};

struct CallbackMsg {
  APICall call = 0;  // 0: a plain callback; else the call this result answers
  bool io_failure = false;
  std::variant<UserStatsReceived, UserStatsStored, GameOverlayActivated, FloatingGamepadTextInputDismissed,
               PersonaStateChange, LeaderboardFindResult, LeaderboardScoreUploaded, LeaderboardScoresDownloaded>
      payload;
};

// Starts the client connection with manual dispatch and loads the saved state; false when the
// client is not running (testing::SetInitFails).
bool Init();
// Saves the state and ends the connection; pending results are dropped.
void Shutdown();
// The once-per-frame pump: makes due results and notices available to GetNextCallback.
void RunFrame();
// The next available callback; it stays current until FreeLastCallback.
bool GetNextCallback(CallbackMsg& out);
void FreeLastCallback();

SteamID GetSteamID();  // 0 before Init
// Asks for the user's stats and achievements; a UserStatsReceived callback follows.
bool RequestCurrentStats();
bool SetAchievement(std::string_view name);
// Clears the stats and, when asked, the achievements; saved at once.
bool ResetAllStats(bool achievements_too);
// Saves the achievements; false until UserStatsReceived was delivered. A UserStatsStored follows.
bool StoreStats();

// Finds or creates the board; answered by a LeaderboardFindResult.
APICall FindLeaderboard(std::string_view name);
// Answered by a LeaderboardScoreUploaded; KeepBest keeps the higher of the old and the new score.
APICall UploadLeaderboardScore(LeaderboardHandle board, UploadMethod method, int32_t score,
                               std::span<const int32_t> details);
// Global: ranks start..end; GlobalAroundUser: the user's rank + start .. + end; Friends: the user and
// the configured friends. Answered by a LeaderboardScoresDownloaded.
APICall DownloadLeaderboardEntries(LeaderboardHandle board, DataRequest request, int start, int end);
APICall DownloadLeaderboardEntriesForUsers(LeaderboardHandle board, std::span<const SteamID> users);
// Entry `index` of a delivered download, sorted by rank.
bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry& out);

// True when the name must be fetched: a PersonaStateChange for the user follows. False when known.
bool RequestUserInformation(SteamID user, bool name_only);
std::string GetPersonaName();                     // the signed-in user's name
std::string GetFriendPersonaName(SteamID user);   // "" until known

bool IsSteamRunningOnSteamDeck();
std::string GetSteamUILanguage();  // "english", "schinese", ...
// Shows the floating keyboard; a FloatingGamepadTextInputDismissed follows when the test says so.
bool ShowFloatingGamepadTextInput(int mode, int x, int y, int width, int height);

namespace testing {

struct Upload {
  LeaderboardHandle board;
  UploadMethod method;
  int32_t score;
  std::vector<int32_t> details;
  int frame;
};
struct Download {
  LeaderboardHandle board;
  DataRequest request;  // Global for DownloadLeaderboardEntriesForUsers, with `users` set
  int start, end;
  std::vector<SteamID> users;
  int frame;
};

// Back to a fresh install: no state, no calls, default answers, not initialised. The state file
// is left alone.
void Reset();
// Every call, in order, as {function, arguments, frame}.
const std::vector<Call>& calls();
std::vector<std::string> achievements_set();  // names passed to SetAchievement, in order
std::vector<int> stats_stores();                // frames of accepted StoreStats calls
const std::vector<Upload>& uploads();
const std::vector<Download>& downloads();
bool IsAchieved(std::string_view name);        // the achievement's current state

void SetInitFails(bool fails);
// Frames a result or notice waits before a pump hands it out (default 1; 0 = the next pump).
void SetResultDelay(int frames);
// Frames until FindLeaderboard answers for this name; -1 = never (to test stalls).
void SetFindDelay(std::string_view board, int frames);
void SetUser(SteamID id, std::string_view persona);
void SetLanguage(std::string_view language);
void SetSteamDeck(bool on_deck);
void SetKeyboardAvailable(bool available);
void SetFriends(std::vector<SteamID> friends);
// Name another user's persona change reveals, and the frames the change takes after a request
// (nullopt: the result delay; -1: never, to test stalls).
void SetUserName(SteamID user, std::string_view name, std::optional<int> frames = std::nullopt);
// The file the state lives in; default: steam_state.json in Application::persistent_data_path().
void SetStateFile(std::string_view path);
// Adds an entry to a board as if another user had uploaded it.
void AddEntry(std::string_view board, SteamID user, int32_t score);
// Notices the client would raise on its own, delivered by the next pump.
void InjectOverlayActivated(bool active);
void InjectKeyboardDismissed();
void InjectPersonaStateChange(SteamID user);

}  // namespace testing

}  // namespace platform::steam
