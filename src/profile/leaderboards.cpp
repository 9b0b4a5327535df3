// The leaderboard half of SteamIntegration: board discovery, uploads, and the one-at-a-time
// download of a page with its queue and name look-ups.
#include <algorithm>

#include "platform/steam/steam.h"
#include "src/core/game_state.h"
#include "src/profile/steam_integration.h"

namespace game {

namespace steam = platform::steam;

namespace {
bool ValidBoard(int board) { return board >= 0 && board < kLeaderboardCount; }
}  // namespace

int SteamIntegration::pending() const {
  int calls = (range_result != 0) + (around_result != 0) + (own_result != 0);
  return calls + static_cast<int>(awaited_names.size());
}

void SteamIntegration::FindLeaderboard(int board) {
  find_results[static_cast<size_t>(board)] = steam::FindLeaderboard(kLeaderboardNames[static_cast<size_t>(board)]);
  // Without a call (no platform) the chain ends here.
  finding_board = find_results[static_cast<size_t>(board)] != 0 ? board : kNoLeaderboard;
}

void SteamIntegration::OnLeaderboardFound(const steam::CallbackMsg& msg) {
  const auto& found = std::get<steam::LeaderboardFindResult>(msg.payload);
  int board = finding_board;
  if (!msg.io_failure && found.found && found.leaderboard != 0) {
    if (board_handles.empty()) board_handles.assign(kLeaderboardCount, 0);
    board_handles[static_cast<size_t>(board)] = found.leaderboard;
  }
  finding_board = kNoLeaderboard;
  // Boards are found one after another; one not found keeps handle 0 and the chain goes on.
  if (board + 1 < kLeaderboardCount) FindLeaderboard(board + 1);
}

void SteamIntegration::UploadScore(int score, bool also_second_board) {
  if (!LeaderboardsReady()) return;  // not kept for later
  int b1 = LeaderboardForMode(GameState::current_stage, 1);
  int b2 = LeaderboardForMode(GameState::current_stage, 2);
  if (!ValidBoard(b1)) return;  // a stage outside the boards has no board of its own
  upload_result = steam::UploadLeaderboardScore(board_handles[static_cast<size_t>(b1)], steam::UploadMethod::KeepBest,
                                                score, {});
  upload_done = false;
  if (also_second_board && ValidBoard(b2))
    steam::UploadLeaderboardScore(board_handles[static_cast<size_t>(b2)], steam::UploadMethod::KeepBest, score, {});
}

void SteamIntegration::OnScoreUploaded() {
  upload_result = 0;
  upload_done = true;
}

void SteamIntegration::RequestLeaderboardEntries(int board, LeaderboardCallback callback, int first, int last,
                                                 bool flag, bool global, bool after_upload) {
  if (!ValidBoard(board)) {
    if (callback) callback({}, false);
    return;
  }
  if (current_board != kNoLeaderboard) {
    queued_request = {board, std::move(callback), first, last, flag, global, after_upload};
    return;
  }
  entries_callback = std::move(callback);
  current_board = board;
  download_frames = 0;
  download_incomplete = false;
  bool may_start = LeaderboardsReady() && (!after_upload || upload_done);
  if (may_start) {
    DownloadEntries(board, first, global);
    return;
  }
  (after_upload ? download_deferred_after_upload : download_deferred) = true;
  current_first = first;
  current_last = last;
  current_flag = flag;
  current_global = global;
}

void SteamIntegration::DownloadEntries(int board, int first, bool global) {
  if (!LeaderboardsReady()) return;
  entries.clear();
  awaited_names.clear();
  own_result = 0;
  download_frames = 0;
  uint64_t handle = board_handles[static_cast<size_t>(board)];
  range_result = steam::DownloadLeaderboardEntries(
      handle, global ? steam::DataRequest::Global : steam::DataRequest::Friends, first, first + kFirstPageRows - 1);
  around_result = steam::DownloadLeaderboardEntries(handle, steam::DataRequest::GlobalAroundUser, -3, 1);
  if (pending() == 0) PublishEntries();  // the platform took neither call
}

void SteamIntegration::OnRangeDownloaded(const steam::CallbackMsg& msg) {
  bool first_page = msg.call == range_result;
  (first_page ? range_result : around_result) = 0;
  const auto& result = std::get<steam::LeaderboardScoresDownloaded>(msg.payload);
  uint64_t handle = board_handles[static_cast<size_t>(current_board)];
  // A failed download, or one answering for another board, counts as a result without entries.
  int count = msg.io_failure || result.leaderboard != handle ? 0 : result.entry_count;
  count = std::clamp(count, 0, first_page ? kFirstPageRows : kAroundUserRows);

  const uint64_t me = steam::GetSteamID();
  bool local_listed = false;
  int read = 0;
  for (int i = 0; i < count; ++i) {
    steam::LeaderboardEntry entry;
    if (!steam::GetDownloadedLeaderboardEntry(result.entries, i, entry)) break;
    // A row without a user or a position is not shown.
    if (entry.user == 0 || entry.global_rank < 1) continue;
    ++read;
    if (entry.user == me) local_listed = true;
    bool listed = std::any_of(entries.begin(), entries.end(),
                              [&](const LeaderboardEntry& e) { return e.global_rank == entry.global_rank; });
    if (listed) continue;
    entries.push_back({entry.user == me, "", entry.global_rank, std::to_string(entry.user), entry.score, entry.user});
    if (steam::RequestUserInformation(entry.user, true)) {
      persona_listener = true;
      awaited_names.insert(entry.user);
    } else {
      ResolveName(entry.user);
    }
  }
  if (!local_listed && read > 0) {
    const uint64_t users[] = {me};
    own_result = steam::DownloadLeaderboardEntriesForUsers(handle, users);
  }
  if (pending() == 0) PublishEntries();
}

void SteamIntegration::OnOwnEntryDownloaded(const steam::CallbackMsg& msg) {
  own_result = 0;
  const auto& result = std::get<steam::LeaderboardScoresDownloaded>(msg.payload);
  uint64_t handle = board_handles[static_cast<size_t>(current_board)];
  const uint64_t me = steam::GetSteamID();
  if (!msg.io_failure && result.leaderboard == handle && result.entry_count > 0) {
    steam::LeaderboardEntry entry;
    // Only the signed-in user's own row is taken from this answer.
    if (steam::GetDownloadedLeaderboardEntry(result.entries, 0, entry) && entry.user == me && me != 0 &&
        entry.global_rank >= 1 &&
        std::none_of(entries.begin(), entries.end(),
                     [&](const LeaderboardEntry& e) { return e.global_rank == entry.global_rank; }))
      entries.push_back({true, steam::GetPersonaName(), entry.global_rank, std::to_string(entry.user), entry.score,
                         entry.user});
  }
  if (pending() == 0) PublishEntries();
}

void SteamIntegration::OnPersonaStateChange(uint64_t user) {
  // Notices for users this request does not list, or that came after it was published, change nothing.
  if (current_board == kNoLeaderboard || !awaited_names.count(user)) return;
  ResolveName(user);
  if (pending() == 0) PublishEntries();
}

void SteamIntegration::ResolveName(uint64_t user) {
  std::string name = steam::GetFriendPersonaName(user);
  for (LeaderboardEntry& e : entries)
    if (e.user_id == user) e.name = name;
  awaited_names.erase(user);
}

void SteamIntegration::PublishEntries() {
  std::sort(entries.begin(), entries.end(),
            [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.global_rank < b.global_rank; });
  std::vector<LeaderboardEntry> published = entries;
  bool ok = !download_incomplete;
  // The request ends here: answers still on their way belong to no request and are ignored.
  range_result = around_result = own_result = 0;
  awaited_names.clear();
  download_frames = 0;
  download_incomplete = false;
  current_board = kNoLeaderboard;
  cooldown = 2;
  LeaderboardCallback callback = std::move(entries_callback);
  entries_callback = nullptr;
  if (callback) callback(published, ok);
}

void SteamIntegration::TickLeaderboards() {
  if (download_deferred_after_upload && upload_done && LeaderboardsReady()) {
    download_deferred_after_upload = false;
    DownloadEntries(current_board, current_first, current_global);
  } else if (download_deferred && LeaderboardsReady()) {
    download_deferred = false;
    DownloadEntries(current_board, current_first, current_global);
  }

  // A download whose answers or names do not come is published with what arrived, so it cannot
  // hold every later request back.
  bool downloading = current_board != kNoLeaderboard && !download_deferred && !download_deferred_after_upload;
  if (downloading && pending() > 0 && ++download_frames >= kLeaderboardTimeoutFrames) {
    download_incomplete = range_result != 0 || around_result != 0 || own_result != 0;
    PublishEntries();
  }

  if (cooldown > 0 && --cooldown == 0 && queued_request.board != kNoLeaderboard) {
    // Taken out of the queue first, so a request it makes queue again is kept.
    LeaderboardQuery q = std::move(queued_request);
    queued_request = LeaderboardQuery{};
    RequestLeaderboardEntries(q.board, std::move(q.callback), q.first, q.last, q.flag, q.global, q.after_upload);
  }
}

}  // namespace game
