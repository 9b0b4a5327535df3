/*
 * Checks the platform::steam calls together with the controls in steam::testing that set delays,
 * users and failures. A call with a later answer returns an id; the fixture steps frames, pumps
 * with RunFrame and looks for the message carrying that id. Board and Entries build on PayloadOf,
 * which builds on ResultOf and Pump. Each test calls Init itself, since Reset clears the service's
 * memory around it, while the state file in the data folder carries state across a Reset within
 * one test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/testing/runtime_test.h"
#include "platform/steam/steam.h"

namespace {

namespace steam = platform::steam;
using steam::CallbackMsg;

class SteamTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The service's state belongs to the namespace and not to this object, so without the reset
    // one test's boards, delays and calls would reach the next.
    steam::testing::Reset();
  }
  void TearDown() override {
    steam::testing::Reset();
    RuntimeTest::TearDown();
  }
  // What one pump hands out, as SteamSession drains it.
  std::vector<CallbackMsg> Pump() {
    steam::RunFrame();
    std::vector<CallbackMsg> out;
    CallbackMsg msg;
    while (steam::GetNextCallback(msg)) {
      out.push_back(msg);
      // GetNextCallback hands out the same message until it is freed, so this loop would not end
      // without the call.
      steam::FreeLastCallback();
    }
    return out;
  }
  // Steps frames, pumping once in each, until the call's result comes; nullopt after `frames`.
  std::optional<CallbackMsg> ResultOf(steam::APICall call, int frames = 5) {
    // Steps before pumping, because by default a result is not due in the frame of its call.
    // Messages for other calls are dropped on the way, so when two calls are under way, waiting
    // for one can lose the answer to the other.
    for (int i = 0; i < frames; ++i) {
      Step();
      for (CallbackMsg& m : Pump())
        if (m.call == call) return m;
    }
    return std::nullopt;
  }
  // Returns a value, so it uses EXPECT checks: GoogleTest's ASSERT macros work in void functions
  // only. A missing or differently typed answer records a failure and yields a default T, and the
  // test goes on.
  template <class T> T PayloadOf(steam::APICall call) {
    auto msg = ResultOf(call);
    EXPECT_TRUE(msg);
    EXPECT_TRUE(msg && std::holds_alternative<T>(msg->payload));
    return msg && std::holds_alternative<T>(msg->payload) ? std::get<T>(msg->payload) : T{};
  }
  // Gets the service past the point before which StoreStats refuses. The notice itself is pumped
  // and thrown away.
  void ReceiveStats() {
    ASSERT_TRUE(steam::RequestCurrentStats());
    Step();
    Pump();
  }
  steam::LeaderboardHandle Board(const char* name) {
    auto found = PayloadOf<steam::LeaderboardFindResult>(steam::FindLeaderboard(name));
    EXPECT_TRUE(found.found);
    return found.leaderboard;
  }
  // Sizes the result from the reported count, fills it index by index, and then checks that the
  // index just past the end is refused.
  std::vector<steam::LeaderboardEntry> Entries(steam::APICall call) {
    auto downloaded = PayloadOf<steam::LeaderboardScoresDownloaded>(call);
    std::vector<steam::LeaderboardEntry> out(static_cast<size_t>(downloaded.entry_count));
    for (int i = 0; i < downloaded.entry_count; ++i)
      EXPECT_TRUE(steam::GetDownloadedLeaderboardEntry(downloaded.entries, i, out[static_cast<size_t>(i)]));
    steam::LeaderboardEntry past;
    EXPECT_FALSE(steam::GetDownloadedLeaderboardEntry(downloaded.entries, downloaded.entry_count, past));
    return out;
  }
};

TEST_F(SteamTest, FailedInitLeavesEveryCallHarmless) {
  // Has to come before Init, which is the call it makes fail.
  steam::testing::SetInitFails(true);
  EXPECT_FALSE(steam::Init());
  EXPECT_EQ(steam::GetSteamID(), 0u);
  EXPECT_FALSE(steam::SetAchievement("A"));
  EXPECT_FALSE(steam::RequestCurrentStats());
  EXPECT_EQ(steam::FindLeaderboard("board"), 0u);
  EXPECT_EQ(steam::GetPersonaName(), "");
  EXPECT_FALSE(steam::ShowFloatingGamepadTextInput(0, 0, 0, 10, 10));
  EXPECT_TRUE(Pump().empty());
  ASSERT_GE(steam::testing::calls().size(), 2u);
  EXPECT_EQ(steam::testing::calls()[0].function, "Init");
  // Calls are logged even when they fail, in order: Init at 0, GetSteamID at 1, SetAchievement at
  // 2.
  EXPECT_EQ(steam::testing::calls()[2].function, "SetAchievement");
  EXPECT_EQ(steam::testing::calls()[2].arguments, std::vector<std::string>{"A"});
}

TEST_F(SteamTest, DefaultUserAndConfiguredAnswers) {
  ASSERT_TRUE(steam::Init());
  EXPECT_NE(steam::GetSteamID(), 0u);
  EXPECT_EQ(steam::GetPersonaName(), "Player");
  EXPECT_EQ(steam::GetSteamUILanguage(), "english");
  EXPECT_FALSE(steam::IsSteamRunningOnSteamDeck());
  EXPECT_TRUE(steam::ShowFloatingGamepadTextInput(0, 1, 2, 300, 40));
  // These settings take effect at once, after Init and without a restart.
  steam::testing::SetLanguage("latam");
  steam::testing::SetSteamDeck(true);
  steam::testing::SetKeyboardAvailable(false);
  steam::testing::SetUser(42, "Ana");
  EXPECT_EQ(steam::GetSteamUILanguage(), "latam");
  EXPECT_TRUE(steam::IsSteamRunningOnSteamDeck());
  EXPECT_FALSE(steam::ShowFloatingGamepadTextInput(0, 1, 2, 300, 40));
  EXPECT_EQ(steam::GetSteamID(), 42u);
  EXPECT_EQ(steam::GetPersonaName(), "Ana");
  // The last call was GetPersonaName, which is logged with an empty argument list.
  EXPECT_EQ(steam::testing::calls().back().arguments, (std::vector<std::string>{}));
}

// A result is never available in the frame of its call (default delay) and only through the pump.
TEST_F(SteamTest, CallResultsArriveOnlyOnALaterPump) {
  ASSERT_TRUE(steam::Init());
  Step();
  steam::APICall call = steam::FindLeaderboard("board");
  ASSERT_NE(call, 0u);
  CallbackMsg msg;
  EXPECT_FALSE(steam::GetNextCallback(msg));
  EXPECT_TRUE(Pump().empty());  // same frame
  Step();
  EXPECT_FALSE(steam::GetNextCallback(msg));  // not before the pump
  auto got = Pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].call, call);
  EXPECT_FALSE(got[0].io_failure);
  EXPECT_TRUE(std::get<steam::LeaderboardFindResult>(got[0].payload).found);

  // With no delay the result is due in the frame of the call, yet GetNextCallback still has
  // nothing until a pump has run.
  steam::testing::SetResultDelay(0);
  call = steam::FindLeaderboard("other");
  EXPECT_FALSE(steam::GetNextCallback(msg));
  got = Pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].call, call);
}

TEST_F(SteamTest, CallbackStaysCurrentUntilFreed) {
  // Both results are then due at the single pump below, which puts two messages in the queue.
  steam::testing::SetResultDelay(0);
  ASSERT_TRUE(steam::Init());
  steam::APICall first = steam::FindLeaderboard("a");
  steam::APICall second = steam::FindLeaderboard("b");
  steam::RunFrame();
  CallbackMsg msg;
  ASSERT_TRUE(steam::GetNextCallback(msg));
  EXPECT_EQ(msg.call, first);
  // Asked again without freeing, the queue gives the first message a second time; the second one
  // shows after the free.
  ASSERT_TRUE(steam::GetNextCallback(msg));
  EXPECT_EQ(msg.call, first);
  steam::FreeLastCallback();
  ASSERT_TRUE(steam::GetNextCallback(msg));
  EXPECT_EQ(msg.call, second);
}

// Setting an achievement works straight after Init, but storing is refused until the notice of
// received stats has come through a pump; the request alone is not enough.
TEST_F(SteamTest, StoreStatsFailsUntilStatsWereReceived) {
  ASSERT_TRUE(steam::Init());
  EXPECT_TRUE(steam::SetAchievement("FIRST_WIN"));
  EXPECT_FALSE(steam::StoreStats());
  ASSERT_TRUE(steam::RequestCurrentStats());
  EXPECT_FALSE(steam::StoreStats());  // requested, not yet delivered
  Step();
  auto got = Pump();
  ASSERT_EQ(got.size(), 1u);
  // An id of 0 marks a notice that answers no particular call, so ResultOf cannot be used to wait
  // for it.
  EXPECT_EQ(got[0].call, 0u);
  EXPECT_TRUE(std::holds_alternative<steam::UserStatsReceived>(got[0].payload));
  EXPECT_TRUE(steam::StoreStats());
  // The record keeps the frame number of each successful store; the two refused ones left no
  // entry.
  EXPECT_EQ(steam::testing::stats_stores(), std::vector<int>{engine::Time::frame_count()});
  Step();
  got = Pump();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<steam::UserStatsStored>(got[0].payload));
  EXPECT_EQ(steam::testing::achievements_set(), std::vector<std::string>{"FIRST_WIN"});
}

// Starts from user 1 with 500, users 2 and 3 with 300 and user 4 with 100, then moves the own
// entry through the ranks with four uploads.
TEST_F(SteamTest, LeaderboardRanksKeepBestAndForceUpdate) {
  ASSERT_TRUE(steam::Init());
  steam::testing::SetFriends({3});
  for (auto [user, score] : std::vector<std::pair<steam::SteamID, int32_t>>{{1, 500}, {2, 300}, {3, 300}, {4, 100}})
    steam::testing::AddEntry("stage", user, score);
  steam::LeaderboardHandle board = Board("stage");
  steam::SteamID me = steam::GetSteamID();

  int32_t details[] = {7, 8};
  auto up = PayloadOf<steam::LeaderboardScoreUploaded>(
      steam::UploadLeaderboardScore(board, steam::UploadMethod::KeepBest, 300, details));
  EXPECT_TRUE(up.success);
  EXPECT_TRUE(up.score_changed);
  // A previous rank of 0 means there was no entry before. The new 300 ranks behind the two earlier
  // ones, so it comes fourth.
  EXPECT_EQ(up.global_rank_previous, 0);
  EXPECT_EQ(up.global_rank_new, 4);  // equal scores: earlier uploads first
  ASSERT_EQ(steam::testing::uploads().size(), 1u);
  EXPECT_EQ(steam::testing::uploads()[0].details, (std::vector<int32_t>{7, 8}));

  // KeepBest ignores the lower 200, so the rank stays 4. The 400 that follows passes both scores
  // of 300 and ranks second, behind 500.
  up = PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(board, steam::UploadMethod::KeepBest, 200, {}));
  EXPECT_FALSE(up.score_changed);
  EXPECT_EQ(up.global_rank_new, 4);
  up = PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(board, steam::UploadMethod::KeepBest, 400, {}));
  EXPECT_TRUE(up.score_changed);
  EXPECT_EQ(up.global_rank_previous, 4);
  EXPECT_EQ(up.global_rank_new, 2);

  auto users = [](const std::vector<steam::LeaderboardEntry>& entries) {
    std::vector<std::pair<steam::SteamID, int>> out;
    for (auto& e : entries) out.push_back({e.user, e.global_rank});
    return out;
  };
  using Ranks = std::vector<std::pair<steam::SteamID, int>>;
  // For the global request the two numbers are ranks, both included.
  EXPECT_EQ(users(Entries(steam::DownloadLeaderboardEntries(board, steam::DataRequest::Global, 1, 3))),
            (Ranks{{1, 1}, {me, 2}, {2, 3}}));
  // Here the numbers are offsets from the own rank: 2 - 3 to 2 + 1 is -1 to 3, cut off at rank 1.
  EXPECT_EQ(users(Entries(steam::DownloadLeaderboardEntries(board, steam::DataRequest::GlobalAroundUser, -3, 1))),
            (Ranks{{1, 1}, {me, 2}, {2, 3}}));
  // Returns the own entry and friend 3 with their ranks on the whole board, so user 3 is 4th and
  // not 2nd. The range 0, 0 does not limit this request.
  EXPECT_EQ(users(Entries(steam::DownloadLeaderboardEntries(board, steam::DataRequest::Friends, 0, 0))),
            (Ranks{{me, 2}, {3, 4}}));
  steam::SteamID wanted[] = {4, 99};
  // User 99 has no entry and is left out of the answer, while the record of the request keeps both
  // ids.
  EXPECT_EQ(users(Entries(steam::DownloadLeaderboardEntriesForUsers(board, wanted))), (Ranks{{4, 5}}));
  EXPECT_EQ(steam::testing::downloads().back().users, (std::vector<steam::SteamID>{4, 99}));

  // ForceUpdate replaces the better 400 with 50, which falls below user 4's 100 to the fifth and
  // last rank.
  up = PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(board, steam::UploadMethod::ForceUpdate, 50, {}));
  EXPECT_TRUE(up.score_changed);
  EXPECT_EQ(up.global_rank_new, 5);
  // The range runs past the end of the board and is cut to the one entry there.
  EXPECT_EQ(Entries(steam::DownloadLeaderboardEntries(board, steam::DataRequest::Global, 5, 20))[0].score, 50);
}

// An unknown handle is not refused at the call: the failure arrives later as a message with
// io_failure set, so callers must check that flag.
TEST_F(SteamTest, UnknownBoardFailsThroughTheCallResult) {
  ASSERT_TRUE(steam::Init());
  auto msg = ResultOf(steam::DownloadLeaderboardEntries(0, steam::DataRequest::Global, 1, 10));
  ASSERT_TRUE(msg);
  EXPECT_TRUE(msg->io_failure);
  msg = ResultOf(steam::UploadLeaderboardScore(77, steam::UploadMethod::KeepBest, 1, {}));
  ASSERT_TRUE(msg);
  EXPECT_TRUE(msg->io_failure);
  // The payload still has the upload's type on failure, so it can be read without a type check
  // first.
  EXPECT_FALSE(std::get<steam::LeaderboardScoreUploaded>(msg->payload).success);
}

// The board exists but holds just another user's entry, so there is no own rank to count offsets
// from.
TEST_F(SteamTest, AroundUserWithoutAnEntryIsEmpty) {
  ASSERT_TRUE(steam::Init());
  steam::testing::AddEntry("stage", 1, 10);
  EXPECT_TRUE(Entries(steam::DownloadLeaderboardEntries(Board("stage"), steam::DataRequest::GlobalAroundUser, -3, 1)).empty());
}

TEST_F(SteamTest, FindCanTakeLongerOrNeverAnswer) {
  ASSERT_TRUE(steam::Init());
  // A delay is tied to the board's name and is set before the search: 3 means three frames later,
  // -1 means no answer comes.
  steam::testing::SetFindDelay("slow", 3);
  steam::testing::SetFindDelay("stalled", -1);
  steam::APICall slow = steam::FindLeaderboard("slow");
  steam::APICall stalled = steam::FindLeaderboard("stalled");
  int start = engine::Time::frame_count();
  std::map<steam::APICall, int> arrived;
  for (int i = 0; i < 10; ++i) {
    Step();
    for (auto& m : Pump()) arrived[m.call] = engine::Time::frame_count() - start;
  }
  EXPECT_EQ(arrived[slow], 3);
  // Uses count because operator[] would insert the missing id.
  EXPECT_FALSE(arrived.count(stalled));
}

// Results due at a pump leave in the order they were asked for, and those not yet due keep theirs.
TEST_F(SteamTest, InterleavedDelaysKeepTheQueueOrder) {
  ASSERT_TRUE(steam::Init());
  steam::testing::SetFindDelay("late_a", 2);
  steam::testing::SetFindDelay("now_a", 0);
  steam::testing::SetFindDelay("late_b", 2);
  steam::testing::SetFindDelay("now_b", 0);
  std::vector<steam::APICall> asked;
  for (const char* name : {"late_a", "now_a", "late_b", "now_b"}) asked.push_back(steam::FindLeaderboard(name));
  const int start = engine::Time::frame_count();
  std::vector<std::pair<steam::APICall, int>> arrived;
  for (int i = 0; i < 4; ++i) {
    // Pumps before stepping, so the first pass falls in the frame of the calls and sees the
    // results with delay 0.
    for (auto& m : Pump()) arrived.push_back({m.call, engine::Time::frame_count() - start});
    Step();
  }
  // Both undelayed results leave at frame 0 and both late ones at frame 2, each pair in the order
  // asked, although the calls were interleaved.
  EXPECT_EQ(arrived, (std::vector<std::pair<steam::APICall, int>>{
                         {asked[1], 0}, {asked[3], 0}, {asked[0], 2}, {asked[2], 2}}));
}

TEST_F(SteamTest, PersonaNamesArriveWithALaterChangeNotice) {
  ASSERT_TRUE(steam::Init());
  steam::testing::SetUserName(5, "Bea");
  steam::testing::SetUserName(6, "Cy", -1);  // never answers
  steam::testing::SetUserName(7, "Dan", 3);
  EXPECT_FALSE(steam::RequestUserInformation(steam::GetSteamID(), true));  // own name is known
  // True means that the name is still to come: until its notice is pumped, GetFriendPersonaName
  // gives an empty string.
  for (steam::SteamID user : {5, 6, 7}) EXPECT_TRUE(steam::RequestUserInformation(user, true));
  EXPECT_EQ(steam::GetFriendPersonaName(5), "");
  int start = engine::Time::frame_count();
  std::vector<std::pair<steam::SteamID, int>> changed;
  for (int i = 0; i < 6; ++i) {
    Step();
    for (auto& m : Pump())
      changed.push_back({std::get<steam::PersonaStateChange>(m.payload).user, engine::Time::frame_count() - start});
  }
  // User 5 has the default delay of one frame and user 7 a delay of three; user 6 is absent
  // because no answer was set to come.
  EXPECT_EQ(changed, (std::vector<std::pair<steam::SteamID, int>>{{5, 1}, {7, 3}}));
  EXPECT_EQ(steam::GetFriendPersonaName(5), "Bea");
  EXPECT_EQ(steam::GetFriendPersonaName(6), "");
  EXPECT_EQ(steam::GetFriendPersonaName(7), "Dan");
  // The name is known by now, so there is nothing to wait for.
  EXPECT_FALSE(steam::RequestUserInformation(5, true));
}

TEST_F(SteamTest, InjectedNoticesComeWithTheNextPump) {
  ASSERT_TRUE(steam::Init());
  steam::testing::InjectOverlayActivated(true);
  steam::testing::InjectKeyboardDismissed();
  steam::testing::InjectPersonaStateChange(9);
  // No frame is stepped first: injected notices are due at once and keep the order in which they
  // were injected.
  auto got = Pump();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_TRUE(std::get<steam::GameOverlayActivated>(got[0].payload).active);
  EXPECT_TRUE(std::holds_alternative<steam::FloatingGamepadTextInputDismissed>(got[1].payload));
  EXPECT_EQ(std::get<steam::PersonaStateChange>(got[2].payload).user, 9u);
}

// Achievements and board entries live in the data folder's state file and come back after a restart.
TEST_F(SteamTest, StateSurvivesARestart) {
  ASSERT_TRUE(steam::Init());
  // StoreStats below would fail without this.
  ReceiveStats();
  steam::SetAchievement("FIRST_WIN");
  ASSERT_TRUE(steam::StoreStats());
  steam::LeaderboardHandle board = Board("stage");
  PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(board, steam::UploadMethod::KeepBest, 900, {}));
  steam::Shutdown();
  EXPECT_TRUE(engine::File::Exists(engine::Path::Combine(data_dir(), "steam_state.json")));

  // Clears the memory but leaves the file, which makes it act as a restart. The achievement is
  // unknown until Init loads the file again.
  steam::testing::Reset();  // a new process
  EXPECT_FALSE(steam::testing::IsAchieved("FIRST_WIN"));
  ASSERT_TRUE(steam::Init());
  EXPECT_TRUE(steam::testing::IsAchieved("FIRST_WIN"));
  board = Board("stage");
  auto entries = Entries(steam::DownloadLeaderboardEntries(board, steam::DataRequest::Global, 1, 10));
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].score, 900);
  EXPECT_EQ(entries[0].user, steam::GetSteamID());

  // With true the achievements are cleared as well. The result reaches the file without a
  // StoreStats, since it holds after another reset and Init.
  ASSERT_TRUE(steam::ResetAllStats(true));
  steam::testing::Reset();
  ASSERT_TRUE(steam::Init());
  EXPECT_FALSE(steam::testing::IsAchieved("FIRST_WIN"));
}

TEST_F(SteamTest, DamagedStateFileIsSetAsideAndServiceStartsEmpty) {
  std::string path = engine::Path::Combine(data_dir(), "steam_state.json");
  // Cut off in the middle of an array, so it cannot be parsed. Init still succeeds, moves the file
  // to a name ending in ".damaged" and logs one error.
  std::string junk = "{\"achievements\": [1, 2";
  ASSERT_TRUE(engine::File::WriteAllBytes(path, std::vector<uint8_t>(junk.begin(), junk.end())));
  ASSERT_TRUE(steam::Init());
  EXPECT_FALSE(steam::testing::IsAchieved("FIRST_WIN"));
  EXPECT_TRUE(engine::File::Exists(path + ".damaged"));
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 1u);
}

// The state file's bytes are the JSON library's print of the state with an indent of one space,
// whatever the names hold and however many boards, entries and details there are.
TEST_F(SteamTest, StateFileIsTheJsonLibrarysIndentedPrintOfTheState) {
  const std::string path = engine::Path::Combine(data_dir(), "steam_state.json");
  // A state with an achievement set to false, which has to survive loading and writing.
  const std::string loaded = R"({"achievements": {"LOST": false}, "boards": [], "upload_seq": 0})";
  ASSERT_TRUE(engine::File::WriteAllBytes(path, std::vector<uint8_t>(loaded.begin(), loaded.end())));
  ASSERT_TRUE(steam::Init());
  ReceiveStats();
  // Quotes, backslashes and control characters need escaping in JSON, which makes these names a
  // test of the writer's escapes.
  for (const char* name : {"FIRST_WIN", "quote\"back\\slash", "tab\tline\nbell\x07\x1f\x7f"}) steam::SetAchievement(name);
  const steam::LeaderboardHandle stage = Board("stage \"one\"");
  Board("empty");
  // A negative number, zero and the largest 32-bit value.
  const std::vector<int32_t> details{-3, 0, 2147483647};
  PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(stage, steam::UploadMethod::KeepBest, -900, details));
  steam::testing::AddEntry("stage \"one\"", 76561197960287931ull, 5);
  PayloadOf<steam::LeaderboardScoreUploaded>(steam::UploadLeaderboardScore(stage, steam::UploadMethod::ForceUpdate, 12, {}));
  // Stores, reads the file, parses it and prints it again; the two texts must match byte for byte.
  // The library keeps object keys sorted, so the file must have them in that order too. Parsing
  // with exceptions off turns a bad file into a failed comparison instead of a throw.
  auto stored = [&] {
    EXPECT_TRUE(steam::StoreStats());
    const auto bytes = engine::File::ReadAllBytes(path);
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    EXPECT_EQ(text, parsed.dump(1));
    return parsed;
  };
  const nlohmann::json parsed = stored();
  EXPECT_FALSE(parsed["achievements"]["LOST"].get<bool>());
  // The loaded "LOST" and the three set above.
  EXPECT_EQ(parsed["achievements"].size(), 4u);
  ASSERT_EQ(parsed["boards"].size(), 2u);
  // The own entry and the added user's; the second upload replaced the own entry and did not add
  // one.
  EXPECT_EQ(parsed["boards"][0]["entries"].size(), 2u);
  EXPECT_TRUE(parsed["boards"][1]["entries"].empty());
  // A name beyond ASCII.
  steam::SetAchievement("caf\xc3\xa9");
  EXPECT_EQ(stored()["achievements"].size(), 5u);
}

// A store that changes nothing leaves the file as it was; a changed state or a missing file is
// written again.
TEST_F(SteamTest, StoresOfAnUnchangedStateLeaveTheSameFile) {
  const std::string path = engine::Path::Combine(data_dir(), "steam_state.json");
  auto read = [&] {
    const auto bytes = engine::File::ReadAllBytes(path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
  };
  ASSERT_TRUE(steam::Init());
  ReceiveStats();
  steam::SetAchievement("FIRST_WIN");
  ASSERT_TRUE(steam::StoreStats());
  const std::string first = read();
  // Stops the test if the file is empty or missing, since read() gives an empty string then and
  // later comparisons could match by accident.
  ASSERT_NE(first.find("FIRST_WIN"), std::string::npos);

  ASSERT_TRUE(steam::StoreStats());
  EXPECT_EQ(read(), first);
  steam::SetAchievement("FIRST_WIN");  // set again: no change
  ASSERT_TRUE(steam::StoreStats());
  EXPECT_EQ(read(), first);

  // The state is unchanged here, so skipping the write on that ground alone would leave no file;
  // the store has to notice that it is gone.
  ASSERT_TRUE(engine::File::Delete(path));
  ASSERT_TRUE(steam::StoreStats());
  EXPECT_EQ(read(), first) << "a missing file is written again";

  steam::SetAchievement("SECOND_WIN");
  ASSERT_TRUE(steam::StoreStats());
  const std::string second = read();
  EXPECT_NE(second.find("SECOND_WIN"), std::string::npos);
  EXPECT_EQ(second, nlohmann::json::parse(second).dump(1));
  // No temporary file may remain beside the state file after a store.
  EXPECT_FALSE(engine::File::Exists(path + ".tmp"));
}

}  // namespace
