#include "platform/steam/steam.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/time.h"
#include "engine/io/file.h"

namespace platform::steam {
namespace {

constexpr SteamID kDefaultUser = 76561197960287930ull;
constexpr const char* kStateFileName = "steam_state.json";

struct StoredEntry {
  SteamID user = 0;
  int32_t score = 0;
  std::vector<int32_t> details;
  int64_t seq = 0;  // upload order of the kept score: earlier ranks first among equal scores
};

struct Board {
  std::string name;
  std::vector<StoredEntry> entries;
};

struct Pending {
  int ready_frame = 0;
  CallbackMsg msg;
};

struct UserName {
  std::string name;
  std::optional<int> frames;  // nullopt: the result delay; -1: never
};

// The achievements by name, in name order (the state file's order): a sorted list with room for
// every achievement the game has, so that a first unlock mid-run allocates no map node.
class Achievements {
 public:
  using Entry = std::pair<std::string, bool>;
  static constexpr std::size_t kRoom = 256;  // the game has fewer than 200 (10 KiB)
  Achievements() { entries_.reserve(kRoom); }
  bool& operator[](std::string_view name) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view n) { return std::string_view(e.first) < n; });
    if (it == entries_.end() || it->first != name) it = entries_.emplace(it, std::string(name), false);
    return it->second;
  }
  std::vector<Entry>::const_iterator find(std::string_view name) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), name,
                               [](const Entry& e, std::string_view n) { return std::string_view(e.first) < n; });
    return it != entries_.end() && it->first == name ? it : entries_.end();
  }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

struct State {
  // Answers set by tests.
  bool init_fails = false;
  int delay = 1;
  std::map<std::string, int, std::less<>> find_delay;
  SteamID user = kDefaultUser;
  std::string persona = "Player";
  std::string language = "english";
  bool deck = false;
  bool keyboard = true;
  std::vector<SteamID> friends;
  std::map<SteamID, UserName> user_names;
  std::string state_file;  // empty: the data folder's
  // The session.
  bool initialised = false;
  bool stats_received = false;
  APICall next_call = 1;
  EntriesHandle next_entries = 1;
  std::vector<Pending> pending;
  std::vector<CallbackMsg> ready;  // a few at a time; a vector keeps its storage, a deque would not
  std::optional<CallbackMsg> current;
  std::map<EntriesHandle, std::vector<LeaderboardEntry>> downloaded;
  std::set<SteamID> known_names;
  // Persistent: what the service keeps for the user.
  Achievements achievements;
  std::vector<Board> boards;
  int64_t upload_seq = 0;
  // Records.
  CallLog calls;
  std::vector<std::string> achievements_set;
  std::vector<int> stores;
  std::vector<testing::Upload> uploads;
  std::vector<testing::Download> downloads;
};

State& S() {
  static State s;
  return s;
}

// Room the records take at once, so that none reallocates mid-run: the pump's two calls a frame
// make about 80,000 records in a 20-minute run (5 MiB of address space for the calls, touched only
// as they fill: no more than the list would have grown to), stores and achievements a few hundred,
// with a few thousand arguments among them (the arguments' room: 96 KiB).
constexpr std::size_t kKeptCalls = std::size_t{1} << 17;
constexpr std::size_t kKeptArguments = 4096;
constexpr std::size_t kKeptText = 64 * 1024;
constexpr std::size_t kKeptRecords = 1024;

// The records are a runtime's: each new one starts them empty, keeping their room (the service's
// own state stays).
void ForgetRecords() {
  State& s = S();
  s.calls.Clear();
  s.achievements_set.clear();
  s.stores.clear();
  s.uploads.clear();
  s.downloads.clear();
  s.calls.Reserve(kKeptCalls, kKeptArguments, kKeptText);
  s.achievements_set.reserve(kKeptRecords);
  s.stores.reserve(kKeptRecords);
}
[[maybe_unused]] const bool records_hook =
    engine::detail::RegisterRuntimeHook(engine::detail::RuntimeEvent::kCreated, 0, &ForgetRecords);

int Frame() { return engine::Time::frame_count(); }

void Record(const char* function, std::initializer_list<CallText> arguments = {}) {
  S().calls.Add(function, Frame(), arguments);
}

std::string StateFile() {
  if (!S().state_file.empty()) return S().state_file;
  const std::string& folder = engine::Application::persistent_data_path();
  return folder.empty() ? std::string() : engine::Path::Combine(folder, kStateFileName);
}

// Queues a result or notice; it comes out at the first pump of a frame `frames` later.
void Queue(CallbackMsg msg, int frames) {
  if (frames < 0) return;  // never answered
  S().pending.push_back({Frame() + frames, std::move(msg)});
}

APICall QueueResult(decltype(CallbackMsg::payload) payload, bool io_failure = false, int frames = -2) {
  APICall call = S().next_call++;
  CallbackMsg msg;
  msg.call = call;
  msg.io_failure = io_failure;
  msg.payload = std::move(payload);
  Queue(std::move(msg), frames == -2 ? S().delay : frames);
  return call;
}

void QueueNotice(decltype(CallbackMsg::payload) payload, int frames) {
  CallbackMsg msg;
  msg.payload = std::move(payload);
  Queue(std::move(msg), frames);
}

Board* FindBoard(LeaderboardHandle handle) {
  if (handle == 0 || handle > S().boards.size()) return nullptr;
  return &S().boards[handle - 1];
}

// Entries by descending score, earlier upload first.
std::vector<LeaderboardEntry> Ranked(const Board& board) {
  std::vector<const StoredEntry*> order;
  for (const StoredEntry& e : board.entries) order.push_back(&e);
  std::stable_sort(order.begin(), order.end(), [](const StoredEntry* a, const StoredEntry* b) {
    return a->score != b->score ? a->score > b->score : a->seq < b->seq;
  });
  std::vector<LeaderboardEntry> out;
  for (size_t i = 0; i < order.size(); ++i) out.push_back({order[i]->user, static_cast<int>(i + 1), order[i]->score});
  return out;
}

int RankOf(const Board& board, SteamID user) {
  for (const LeaderboardEntry& e : Ranked(board))
    if (e.user == user) return e.global_rank;
  return 0;
}

// The state as the JSON library prints it with an indent of one space (keys in order, the only
// escapes those of quotes, backslashes and control characters), written straight into `out`.
// False when a name holds a byte outside ASCII: the library's own printing judges those.
bool PrintState(std::string& out) {
  const State& s = S();
  auto ascii = [](std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  for (const auto& [name, achieved] : s.achievements)
    if (!ascii(name)) return false;
  for (const Board& b : s.boards)
    if (!ascii(b.name)) return false;
  auto indent = [&](int depth) { out.append(static_cast<size_t>(depth), ' '); };
  auto text = [&](std::string_view t) {
    out += '"';
    for (const char c : t) {
      switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += code;
          } else {
            out += c;
          }
      }
    }
    out += '"';
  };
  auto key = [&](int depth, std::string_view k) {
    indent(depth);
    text(k);
    out += ": ";
  };
  auto number = [&](auto v) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    out.append(digits, r.ptr);
  };
  out += "{\n";
  key(1, "achievements");
  if (s.achievements.empty()) {
    out += "{}";
  } else {
    out += "{\n";
    bool first = true;
    for (const auto& [name, achieved] : s.achievements) {
      if (!first) out += ",\n";
      first = false;
      key(2, name);
      out += achieved ? "true" : "false";
    }
    out += '\n';
    indent(1);
    out += '}';
  }
  out += ",\n";
  key(1, "boards");
  if (s.boards.empty()) {
    out += "[]";
  } else {
    out += "[\n";
    for (size_t i = 0; i < s.boards.size(); ++i) {
      const Board& b = s.boards[i];
      if (i > 0) out += ",\n";
      indent(2);
      out += "{\n";
      key(3, "entries");
      if (b.entries.empty()) {
        out += "[]";
      } else {
        out += "[\n";
        for (size_t k = 0; k < b.entries.size(); ++k) {
          const StoredEntry& e = b.entries[k];
          if (k > 0) out += ",\n";
          indent(4);
          out += "{\n";
          key(5, "details");
          if (e.details.empty()) {
            out += "[]";
          } else {
            out += "[\n";
            for (size_t d = 0; d < e.details.size(); ++d) {
              if (d > 0) out += ",\n";
              indent(6);
              number(e.details[d]);
            }
            out += '\n';
            indent(5);
            out += ']';
          }
          out += ",\n";
          key(5, "score");
          number(e.score);
          out += ",\n";
          key(5, "seq");
          number(e.seq);
          out += ",\n";
          key(5, "user");
          number(e.user);
          out += '\n';
          indent(4);
          out += '}';
        }
        out += '\n';
        indent(3);
        out += ']';
      }
      out += ",\n";
      key(3, "name");
      text(b.name);
      out += '\n';
      indent(2);
      out += '}';
    }
    out += '\n';
    indent(1);
    out += ']';
  }
  out += ",\n";
  key(1, "upload_seq");
  number(s.upload_seq);
  out += "\n}";
  return true;
}

// The same through the JSON library, for what PrintState leaves to it.
std::string DumpState() {
  nlohmann::json j;
  j["achievements"] = nlohmann::json::object();
  for (const auto& [name, achieved] : S().achievements) j["achievements"][name] = achieved;
  j["boards"] = nlohmann::json::array();
  for (const Board& b : S().boards) {
    nlohmann::json entries = nlohmann::json::array();
    for (const StoredEntry& e : b.entries)
      entries.push_back({{"user", e.user}, {"score", e.score}, {"details", e.details}, {"seq", e.seq}});
    j["boards"].push_back({{"name", b.name}, {"entries", entries}});
  }
  j["upload_seq"] = S().upload_seq;
  return j.dump(1);
}

// What the last successful save wrote, and where: a store that would write the same bytes over a
// file still of that length writes nothing. Kept with their storage, as stores come often.
struct SaveRecord {
  std::string folder;  // the data folder the paths were made for
  std::string path;
  std::string tmp;
  std::string text;     // being written
  std::string written;  // in the file at `path`
  std::string written_path;
};

SaveRecord& Saved() {
  static SaveRecord r;
  return r;
}

// Room for a state with many achievements and boards at once, in the text and the written copy
// (they trade storage at each write): a store after each new achievement would otherwise grow them.
constexpr std::size_t kStateRoom = 8192;

// The save's paths for the current data folder and the room of its texts; false without a folder.
// Done at Init too, so that the first store of a run (at its first achievement) finds them made.
bool PrepareSave() {
  SaveRecord& r = Saved();
  if (!S().state_file.empty()) {
    if (r.path != S().state_file) {
      r.folder.clear();
      r.path = S().state_file;
      r.tmp = r.path + ".tmp";
    }
  } else {
    const std::string& folder = engine::Application::persistent_data_path();
    if (folder.empty()) return false;
    if (r.folder != folder || r.path.empty()) {
      r.folder = folder;
      r.path = engine::Path::Combine(folder, kStateFileName);
      r.tmp = r.path + ".tmp";
    }
  }
  if (r.text.capacity() < kStateRoom) r.text.reserve(kStateRoom);
  if (r.written.capacity() < kStateRoom) r.written.reserve(kStateRoom);
  if (r.written_path.capacity() < r.path.size()) r.written_path.reserve(r.path.size());
  return true;
}

void Save() {
  if (!PrepareSave()) return;
  SaveRecord& r = Saved();
  const std::string& path = r.path;
  r.text.clear();
  if (!PrintState(r.text)) r.text = DumpState();
  if (r.written_path == path && r.text == r.written &&
      engine::File::GetLength(path) == static_cast<int64_t>(r.written.size())) {
    return;
  }
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(r.text.data()), r.text.size());
  // Written aside and swapped in, so a failed write keeps the previous state.
  const std::string& tmp = r.tmp;
  engine::IoResult result = engine::File::WriteAllBytes(tmp, bytes);
  if (result) result = engine::File::Exists(path) ? engine::File::Replace(tmp, path, "") : engine::File::Move(tmp, path, true);
  if (!result) {
    engine::Debug::LogError("Steam stand-in: state not saved: " + result.error);
    engine::File::Delete(tmp);
    r.written_path.clear();
    return;
  }
  r.written.swap(r.text);
  r.written_path = path;
}

void Load() {
  Saved().written_path.clear();  // the file may hold what another process wrote
  S().achievements.clear();
  S().boards.clear();
  S().upload_seq = 0;
  std::string path = StateFile();
  if (path.empty() || !engine::File::Exists(path)) return;
  auto bytes = engine::File::ReadAllBytes(path);
  nlohmann::json j = bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
  try {
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    for (auto& [name, achieved] : j.at("achievements").items()) S().achievements[name] = achieved.get<bool>();
    for (const auto& b : j.at("boards")) {
      Board board{b.at("name").get<std::string>(), {}};
      for (const auto& e : b.at("entries"))
        board.entries.push_back({e.at("user").get<SteamID>(), e.at("score").get<int32_t>(),
                                 e.at("details").get<std::vector<int32_t>>(), e.at("seq").get<int64_t>()});
      S().boards.push_back(std::move(board));
    }
    S().upload_seq = j.at("upload_seq").get<int64_t>();
  } catch (const std::exception& e) {
    // A damaged state file is set aside, not overwritten, and the service starts empty.
    engine::Debug::LogError("Steam stand-in: damaged state file " + path + " set aside: " + e.what());
    S().achievements.clear();
    S().boards.clear();
    S().upload_seq = 0;
    engine::File::Move(path, path + ".damaged", true);
  }
}

EntriesHandle Deliver(std::vector<LeaderboardEntry> entries) {
  EntriesHandle h = S().next_entries++;
  S().downloaded[h] = std::move(entries);
  return h;
}

APICall DownloadResult(LeaderboardHandle board, std::vector<LeaderboardEntry> entries) {
  int count = static_cast<int>(entries.size());
  return QueueResult(LeaderboardScoresDownloaded{board, Deliver(std::move(entries)), count});
}

}  // namespace

bool Init() {
  Record("Init");
  if (S().init_fails) return false;
  if (!S().initialised) {
    S().initialised = true;
    S().stats_received = false;
    Load();
    PrepareSave();
  }
  return true;
}

void Shutdown() {
  Record("Shutdown");
  if (!S().initialised) return;
  Save();
  S().initialised = false;
  S().stats_received = false;
  S().pending.clear();
  S().ready.clear();
  S().current.reset();
  S().downloaded.clear();
}

void RunFrame() {
  Record("RunFrame");
  if (!S().initialised) return;
  int frame = Frame();
  // Due messages leave in queue order, the rest stay in theirs: a stable partition done in place,
  // as std::stable_partition would take a buffer from the heap at each pump.
  auto& pending = S().pending;
  std::size_t kept = 0;
  for (Pending& p : pending) {
    if (p.ready_frame > frame) {
      if (&pending[kept] != &p) pending[kept] = std::move(p);
      ++kept;
    } else {
      S().ready.push_back(std::move(p.msg));
    }
  }
  pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(kept), pending.end());
}

bool GetNextCallback(CallbackMsg& out) {
  Record("GetNextCallback");
  if (!S().initialised) return false;
  if (!S().current) {
    if (S().ready.empty()) return false;
    S().current = std::move(S().ready.front());
    S().ready.erase(S().ready.begin());
    // What the client learns by delivering the notice.
    if (std::holds_alternative<UserStatsReceived>(S().current->payload)) S().stats_received = true;
    if (auto* p = std::get_if<PersonaStateChange>(&S().current->payload)) S().known_names.insert(p->user);
  }
  out = *S().current;
  return true;
}

void FreeLastCallback() {
  Record("FreeLastCallback");
  S().current.reset();
}

SteamID GetSteamID() {
  Record("GetSteamID");
  return S().initialised ? S().user : 0;
}

bool RequestCurrentStats() {
  Record("RequestCurrentStats");
  if (!S().initialised) return false;
  QueueNotice(UserStatsReceived{S().user, 1}, S().delay);
  return true;
}

bool SetAchievement(std::string_view name) {
  Record("SetAchievement", {name});
  if (!S().initialised || name.empty()) return false;
  S().achievements_set.emplace_back(name);
  S().achievements[name] = true;
  return true;
}

bool ResetAllStats(bool achievements_too) {
  Record("ResetAllStats", {achievements_too});
  if (!S().initialised) return false;
  if (achievements_too) S().achievements.clear();
  Save();
  return true;
}

bool StoreStats() {
  Record("StoreStats");
  if (!S().initialised || !S().stats_received) return false;
  S().stores.push_back(Frame());
  Save();
  QueueNotice(UserStatsStored{1}, S().delay);
  return true;
}

APICall FindLeaderboard(std::string_view name) {
  Record("FindLeaderboard", {name});
  if (!S().initialised || name.empty()) return 0;
  auto& boards = S().boards;
  auto it = std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.name == name; });
  if (it == boards.end()) {
    boards.push_back({std::string(name), {}});
    it = boards.end() - 1;
  }
  LeaderboardHandle handle = static_cast<LeaderboardHandle>(it - boards.begin()) + 1;
  auto delay = S().find_delay.find(name);
  return QueueResult(LeaderboardFindResult{handle, true}, false,
                     delay == S().find_delay.end() ? S().delay : delay->second);
}

APICall UploadLeaderboardScore(LeaderboardHandle handle, UploadMethod method, int32_t score,
                               std::span<const int32_t> details) {
  Record("UploadLeaderboardScore", {handle, static_cast<int>(method), score});
  for (int32_t d : details) S().calls.Argument({d});
  if (!S().initialised) return 0;
  S().uploads.push_back({handle, method, score, {details.begin(), details.end()}, Frame()});
  Board* board = FindBoard(handle);
  if (!board) return QueueResult(LeaderboardScoreUploaded{false, handle, score, false, 0, 0}, true);
  int previous = RankOf(*board, S().user);
  auto mine = std::find_if(board->entries.begin(), board->entries.end(),
                           [](const StoredEntry& e) { return e.user == S().user; });
  bool changed = mine == board->entries.end() || method == UploadMethod::ForceUpdate || score > mine->score;
  if (changed) {
    StoredEntry entry{S().user, score, {details.begin(), details.end()}, ++S().upload_seq};
    if (mine == board->entries.end()) {
      board->entries.push_back(std::move(entry));
    } else {
      *mine = std::move(entry);
    }
    Save();
  }
  return QueueResult(LeaderboardScoreUploaded{true, handle, score, changed, RankOf(*board, S().user), previous});
}

APICall DownloadLeaderboardEntries(LeaderboardHandle handle, DataRequest request, int start, int end) {
  Record("DownloadLeaderboardEntries", {handle, static_cast<int>(request), start, end});
  if (!S().initialised) return 0;
  S().downloads.push_back({handle, request, start, end, {}, Frame()});
  Board* board = FindBoard(handle);
  if (!board) return QueueResult(LeaderboardScoresDownloaded{handle, 0, 0}, true);
  std::vector<LeaderboardEntry> ranked = Ranked(*board), out;
  int first = start, last = end;
  if (request == DataRequest::GlobalAroundUser) {
    int mine = RankOf(*board, S().user);
    if (mine == 0) return DownloadResult(handle, {});
    first = mine + start;
    last = mine + end;
  }
  for (const LeaderboardEntry& e : ranked) {
    if (request == DataRequest::Friends) {
      bool friend_or_self = e.user == S().user ||
                            std::find(S().friends.begin(), S().friends.end(), e.user) != S().friends.end();
      if (friend_or_self) out.push_back(e);
    } else if (e.global_rank >= first && e.global_rank <= last) {
      out.push_back(e);
    }
  }
  return DownloadResult(handle, std::move(out));
}

APICall DownloadLeaderboardEntriesForUsers(LeaderboardHandle handle, std::span<const SteamID> users) {
  Record("DownloadLeaderboardEntriesForUsers", {handle});
  for (SteamID u : users) S().calls.Argument({u});
  if (!S().initialised) return 0;
  S().downloads.push_back({handle, DataRequest::Global, 0, 0, {users.begin(), users.end()}, Frame()});
  Board* board = FindBoard(handle);
  if (!board) return QueueResult(LeaderboardScoresDownloaded{handle, 0, 0}, true);
  std::vector<LeaderboardEntry> out;
  for (const LeaderboardEntry& e : Ranked(*board))
    if (std::find(users.begin(), users.end(), e.user) != users.end()) out.push_back(e);
  return DownloadResult(handle, std::move(out));
}

bool GetDownloadedLeaderboardEntry(EntriesHandle entries, int index, LeaderboardEntry& out) {
  Record("GetDownloadedLeaderboardEntry", {entries, index});
  auto it = S().downloaded.find(entries);
  if (it == S().downloaded.end() || index < 0 || static_cast<size_t>(index) >= it->second.size()) return false;
  out = it->second[static_cast<size_t>(index)];
  return true;
}

bool RequestUserInformation(SteamID user, bool name_only) {
  Record("RequestUserInformation", {user, name_only});
  if (!S().initialised || user == S().user || S().known_names.count(user)) return false;
  auto it = S().user_names.find(user);
  int frames = it != S().user_names.end() && it->second.frames ? *it->second.frames : S().delay;
  QueueNotice(PersonaStateChange{user}, frames);  // a negative delay never comes
  return true;
}

std::string GetPersonaName() {
  Record("GetPersonaName");
  return S().initialised ? S().persona : std::string();
}

std::string GetFriendPersonaName(SteamID user) {
  Record("GetFriendPersonaName", {user});
  if (!S().initialised) return {};
  if (user == S().user) return S().persona;
  if (!S().known_names.count(user)) return {};
  auto it = S().user_names.find(user);
  return it == S().user_names.end() ? std::string() : it->second.name;
}

bool IsSteamRunningOnSteamDeck() {
  Record("IsSteamRunningOnSteamDeck");
  return S().initialised && S().deck;
}

std::string GetSteamUILanguage() {
  Record("GetSteamUILanguage");
  return S().initialised ? S().language : std::string();
}

bool ShowFloatingGamepadTextInput(int mode, int x, int y, int width, int height) {
  Record("ShowFloatingGamepadTextInput", {mode, x, y, width, height});
  return S().initialised && S().keyboard;
}

namespace testing {

void Reset() {
  S() = State{};
  Saved().written_path.clear();
}
const std::vector<Call>& calls() { return S().calls.calls(); }
std::vector<std::string> achievements_set() { return S().achievements_set; }
std::vector<int> stats_stores() { return S().stores; }
const std::vector<Upload>& uploads() { return S().uploads; }
const std::vector<Download>& downloads() { return S().downloads; }

bool IsAchieved(std::string_view name) {
  auto it = S().achievements.find(name);
  return it != S().achievements.end() && it->second;
}

void SetInitFails(bool fails) { S().init_fails = fails; }
void SetResultDelay(int frames) { S().delay = std::max(0, frames); }
void SetFindDelay(std::string_view board, int frames) { S().find_delay[std::string(board)] = frames; }
void SetUser(SteamID id, std::string_view persona) {
  S().user = id;
  S().persona = persona;
}
void SetLanguage(std::string_view language) { S().language = language; }
void SetSteamDeck(bool on_deck) { S().deck = on_deck; }
void SetKeyboardAvailable(bool available) { S().keyboard = available; }
void SetFriends(std::vector<SteamID> friends) { S().friends = std::move(friends); }
void SetUserName(SteamID user, std::string_view name, std::optional<int> frames) {
  S().user_names[user] = {std::string(name), frames};
}
void SetStateFile(std::string_view path) { S().state_file = path; }

void AddEntry(std::string_view name, SteamID user, int32_t score) {
  auto& boards = S().boards;
  auto it = std::find_if(boards.begin(), boards.end(), [&](const Board& b) { return b.name == name; });
  if (it == boards.end()) {
    boards.push_back({std::string(name), {}});
    it = boards.end() - 1;
  }
  std::erase_if(it->entries, [&](const StoredEntry& e) { return e.user == user; });
  it->entries.push_back({user, score, {}, ++S().upload_seq});
}

void InjectOverlayActivated(bool active) { QueueNotice(GameOverlayActivated{active}, 0); }
void InjectKeyboardDismissed() { QueueNotice(FloatingGamepadTextInputDismissed{}, 0); }
void InjectPersonaStateChange(SteamID user) { QueueNotice(PersonaStateChange{user}, 0); }

}  // namespace testing

}  // namespace platform::steam
