/*
 * Tests the leaderboard side of the platform service against a simulated Steam whose entries, name
 * delays and uploads the test controls. Most tests call Start, which waits until the boards are
 * found, fill boards with FillBoard, and send a request whose callback writes into an Answer.
 * Frames are then stepped until the answer arrives, because downloads and names take several
 * frames. One request runs at a time, with room for one more in the queue. The simulation's state
 * is global, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_log.h"
#include "engine/core/time.h"
#include "platform/steam/steam.h"
#include "src/profile/steam_integration.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {
namespace {

namespace steam = platform::steam;
constexpr uint64_t kMe = 76561197960287930ull;  // the stand-in's signed-in user

// What one request's callback received.
struct Answer {
  int calls = 0;
  std::vector<LeaderboardEntry> entries;
  bool ok = false;
  int frame = -1;
};

class LeaderboardTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    steam::testing::Reset();
    GameState::current_stage = 0;
  }
  void TearDown() override {
    GameState::platform_services = {};
    steam::testing::Reset();
    GameStateTest::TearDown();
  }
  // The platform service on its holder, with every board found.
  SteamIntegration* Start() {
    holder_ = engine::GameObject::Create("Persistent");
    auto service = holder_->AddComponent<SteamIntegration>();
    GameState::platform_services = service;
    // Boards are looked up over several frames, and finding_board returns to kNoLeaderboard when
    // the search ends. Readiness is checked separately, since an ended search alone does not prove
    // that the boards were found.
    EXPECT_TRUE(StepUntil(200, [&] { return service->finding_board == kNoLeaderboard; }));
    EXPECT_TRUE(service->LeaderboardsReady());
    return service.get();
  }
  // Fills board b: `count` other users ranked from the top, and the signed-in user at `my_rank`
  // (0: no entry). Each other user's name arrives `name_frames` after it is asked for.
  void FillBoard(int b, int count, int my_rank, int name_frames = 2) {
    const int total = count + (my_rank > 0 ? 1 : 0);
    // Scores fall by one per rank, so rank 1 has 999 and rank 20 has 980. With count 11 and
    // my_rank 3 there are 12 entries: users 1000 and 1001, the signed-in user, then 1002 to 1010.
    // my_rank must not exceed count + 1, or the loop never reaches it and adds another user
    // instead.
    for (int rank = 1, other = 0; rank <= total; ++rank) {
      int32_t score = 1000 - rank;
      if (rank == my_rank) {
        steam::testing::AddEntry(kLeaderboardNames[static_cast<size_t>(b)], kMe, score);
        continue;
      }
      uint64_t user = User(other++);
      steam::testing::SetUserName(user, "user" + std::to_string(user), name_frames);
      steam::testing::AddEntry(kLeaderboardNames[static_cast<size_t>(b)], user, score);
    }
  }
  static uint64_t User(int i) { return 1000 + static_cast<uint64_t>(i); }
  // The callback holds a reference, so the Answer must outlive the request and any late second
  // call that the tests look for.
  LeaderboardCallback Into(Answer& a) {
    return [&a](const std::vector<LeaderboardEntry>& e, bool ok) {
      ++a.calls;
      a.entries = e;
      a.ok = ok;
      a.frame = engine::Time::frame_count();
    };
  }
  // A download that names users asks for particular entries, while one for a range of ranks leaves
  // that list empty. Only the first kind is counted.
  static int OwnEntryDownloads() {
    return static_cast<int>(std::count_if(steam::testing::downloads().begin(), steam::testing::downloads().end(),
                                           [](const steam::testing::Download& d) { return !d.users.empty(); }));
  }
  static std::vector<int> Ranks(const Answer& a) {
    std::vector<int> r;
    for (const auto& e : a.entries) r.push_back(e.global_rank);
    return r;
  }
  engine::Ref<engine::GameObject> holder_;
};

struct ModeCase {
  int stage, family, expected;  // -1: the current stage
};
class LeaderboardForModeTest : public LeaderboardTest, public ::testing::WithParamInterface<ModeCase> {};
TEST_P(LeaderboardForModeTest, Maps) {
  // 7 is not a board that the table expects, so getting it back can only mean the fallback to the
  // current stage.
  GameState::current_stage = 7;
  auto base = engine::GameObject::Create("Service")->AddComponent<PlatformService>();
  const ModeCase& c = GetParam();
  EXPECT_EQ(base->LeaderboardForMode(c.stage, c.family), c.expected < 0 ? 7 : c.expected);
}
// Stage 9 gives board 2 in family 1 and board 12 in family 2. Stages without a mapping, such as 25
// or -1, and the unknown family 3 fall back to the current stage.
INSTANTIATE_TEST_SUITE_P(Table, LeaderboardForModeTest,
                         ::testing::Values(ModeCase{9, 1, 2}, ModeCase{9, 2, 12}, ModeCase{2, 1, -1}, ModeCase{1, 1, 0},
                                           ModeCase{0, 2, 15}, ModeCase{8, 2, 19}, ModeCase{19, 1, 8},
                                           ModeCase{12, 2, -1}, ModeCase{9, 3, -1}, ModeCase{25, 1, -1},
                                           ModeCase{-1, 2, -1}));

struct PageCase {
  const char* what;
  int others;       // other users on the board
  int my_rank;      // 0: the user has no entry
  std::vector<int> ranks;  // positions published
  int own_downloads;       // downloads of the user's own entry
};
class LeaderboardPageTest : public LeaderboardTest, public ::testing::WithParamInterface<PageCase> {};
TEST_P(LeaderboardPageTest, AssemblesOnePageWithNames) {
  const PageCase& c = GetParam();
  SteamIntegration* service = Start();
  FillBoard(3, c.others, c.my_rank);
  Answer a;
  service->RequestLeaderboardEntries(3, Into(a), 0, 13, true, true, false);
  ASSERT_TRUE(StepUntil(50, [&] { return a.calls > 0; }));
  EXPECT_EQ(a.calls, 1);
  EXPECT_TRUE(a.ok);
  EXPECT_EQ(Ranks(a), c.ranks);
  EXPECT_EQ(OwnEntryDownloads(), c.own_downloads);
  for (const LeaderboardEntry& e : a.entries) {
    EXPECT_EQ(e.is_local_user, e.user_id == kMe);
    EXPECT_EQ(e.name, e.user_id == kMe ? "Player" : "user" + std::to_string(e.user_id)) << "rank " << e.global_rank;
    EXPECT_EQ(e.user_id_text, std::to_string(e.user_id));
    EXPECT_EQ(e.score, 1000 - e.global_rank);
  }
  EXPECT_EQ(service->current_board, kNoLeaderboard);
  Step(5);
  EXPECT_EQ(a.calls, 1) << "nothing publishes twice";
}
// With the user at rank 3 the first page already holds the entry, and no second download is
// needed. At rank 20 of 25 the page shows ranks 1 to 8, then 17 to 21: three above the user and
// one below. Without an entry the extra download happens but adds nothing, and an empty board
// skips it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderboardPageTest,
    ::testing::Values(PageCase{"InFirstPage", 11, 3, {1, 2, 3, 4, 5, 6, 7, 8}, 0},
                      PageCase{"NoEntry", 3, 0, {1, 2, 3}, 1},
                      PageCase{"FarDown", 24, 20, {1, 2, 3, 4, 5, 6, 7, 8, 17, 18, 19, 20, 21}, 1},
                      PageCase{"EmptyBoard", 0, 0, {}, 0}),
    [](const auto& info) { return std::string(info.param.what); });

// Of three requests made in the same frame, the first runs at once, the second waits, and the
// third takes the second's place, so the second callback is never called.
TEST_F(LeaderboardTest, QueueKeepsTheNewestAndStartsItTwoFramesAfterThePublish) {
  SteamIntegration* service = Start();
  for (int b : {0, 1, 2}) FillBoard(b, 4, 2);
  Answer first, second, third;
  service->RequestLeaderboardEntries(0, Into(first), 0, 13, true, true, false);
  service->RequestLeaderboardEntries(1, Into(second), 0, 13, true, true, false);
  service->RequestLeaderboardEntries(2, Into(third), 0, 13, true, true, false);
  EXPECT_EQ(service->queued_request.board, 2);
  ASSERT_TRUE(StepUntil(50, [&] { return third.calls > 0; }));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0) << "replaced in the queue";
  EXPECT_EQ(third.entries.size(), 5u);

  // The first download for board 2 marks when the queued request really began.
  const auto& downloads = steam::testing::downloads();
  auto started = std::find_if(downloads.begin(), downloads.end(), [&](const steam::testing::Download& d) {
    return d.board == service->board_handles[2];
  });
  ASSERT_NE(started, downloads.end());
  EXPECT_EQ(started->frame, first.frame + 2);
}

TEST_F(LeaderboardTest, AfterUploadWaitsForAnUploadOfThisProcess) {
  SteamIntegration* service = Start();
  GameState::current_stage = 9;
  FillBoard(2, 3, 0);
  Answer a;
  // The last argument holds the download back until a score has been uploaded, so ten frames pass
  // without one.
  service->RequestLeaderboardEntries(2, Into(a), 0, 13, true, true, true);
  Step(10);
  EXPECT_EQ(a.calls, 0);
  EXPECT_TRUE(steam::testing::downloads().empty());
  EXPECT_TRUE(service->download_deferred_after_upload);

  // Stage 9 belongs to boards 2 and 12, so one call makes two uploads, and uploading releases the
  // waiting request.
  service->UploadScore(5000, true);
  const auto& uploads = steam::testing::uploads();
  ASSERT_EQ(uploads.size(), 2u);
  EXPECT_EQ(uploads[0].board, service->board_handles[2]);
  EXPECT_EQ(uploads[1].board, service->board_handles[12]);
  EXPECT_EQ(uploads[0].method, steam::UploadMethod::KeepBest);
  EXPECT_TRUE(uploads[0].details.empty());
  ASSERT_TRUE(StepUntil(50, [&] { return a.calls > 0; }));
  ASSERT_FALSE(a.entries.empty());
  EXPECT_TRUE(a.entries[0].is_local_user);
  // 5000 beats the other scores of 999 to 997, which puts the user first.
  EXPECT_EQ(a.entries[0].score, 5000);
}

TEST_F(LeaderboardTest, BadBoardsAndStagesAreRefusedWithoutPlatformCalls) {
  SteamIntegration* service = Start();
  // Boards run from 0 to 19, so these are just below, just above and far beyond. Each Answer lives
  // for one pass of the loop, so the refusal has to reach the callback before the request returns.
  for (int board : {-1, 20, 1 << 30}) {
    Answer a;
    service->RequestLeaderboardEntries(board, Into(a), 0, 13, true, true, false);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(a.ok);
    EXPECT_TRUE(a.entries.empty());
  }
  GameState::current_stage = 40;
  service->UploadScore(10, true);
  EXPECT_TRUE(steam::testing::uploads().empty());
  EXPECT_TRUE(steam::testing::downloads().empty());
  EXPECT_EQ(service->current_board, kNoLeaderboard);
}

TEST_F(LeaderboardTest, WithoutBoardsUploadsAreDroppedAndRequestsWait) {
  steam::testing::SetFindDelay(kLeaderboardNames[0], -1);  // discovery never gets past board 0
  // Start is not used here, as it waits for a search that cannot finish.
  holder_ = engine::GameObject::Create("Persistent");
  auto service = holder_->AddComponent<SteamIntegration>();
  GameState::platform_services = service;
  Step(20);
  EXPECT_FALSE(service->LeaderboardsReady());
  service->UploadScore(10, true);
  Answer a;
  service->RequestLeaderboardEntries(0, Into(a), 0, 13, true, true, false);
  // The time-out does not apply while the boards are missing: even after it, the callback has not
  // been called and the request is still marked as deferred.
  Step(kLeaderboardTimeoutFrames + 10);
  EXPECT_TRUE(steam::testing::uploads().empty());
  EXPECT_EQ(a.calls, 0);
  EXPECT_TRUE(service->download_deferred);
}

// Name notices for users not on the list change nothing; the list waits for its own names.
TEST_F(LeaderboardTest, OnlyListedUsersNamesCount) {
  SteamIntegration* service = Start();
  FillBoard(0, 3, 1, /*name_frames=*/8);
  Answer a;
  service->RequestLeaderboardEntries(0, Into(a), 0, 13, true, true, false);
  Step(3);  // both pages are in; three names are on their way
  // The count is of names still missing: those of the three other users, while the signed-in
  // user's own name is not waited for.
  EXPECT_EQ(service->pending(), 3);
  // Four notices are more than the three missing names, so if they counted, the list would be
  // published early with empty names.
  for (uint64_t stranger : {42ull, 43ull, 44ull, 45ull}) steam::testing::InjectPersonaStateChange(stranger);
  Step(2);
  EXPECT_EQ(a.calls, 0);
  ASSERT_TRUE(StepUntil(20, [&] { return a.calls > 0; }));
  ASSERT_EQ(a.entries.size(), 4u);
  for (const auto& e : a.entries) EXPECT_FALSE(e.name.empty()) << "rank " << e.global_rank;
}

// A name that never comes holds its request only until the time-out; the queued request then
// runs, and a late notice for the first list does not count for the second.
TEST_F(LeaderboardTest, StalledNameTimesOutAndLateNoticesDoNotReachTheNextRequest) {
  SteamIntegration* service = Start();
  const uint64_t slow = 7001, later = 7002;
  steam::testing::AddEntry(kLeaderboardNames[0], slow, 900);
  // The delays put the slow name about 20 frames after the time-out, while the second request,
  // started soon after it, is still waiting 60 frames for its own.
  steam::testing::SetUserName(slow, "slow", kLeaderboardTimeoutFrames + 20);
  steam::testing::AddEntry(kLeaderboardNames[1], later, 800);
  steam::testing::SetUserName(later, "later", 60);

  Answer a, b;
  service->RequestLeaderboardEntries(0, Into(a), 0, 13, true, true, false);
  const int asked = engine::Time::frame_count();
  service->RequestLeaderboardEntries(1, Into(b), 0, 13, true, true, false);
  ASSERT_TRUE(StepUntil(kLeaderboardTimeoutFrames + 10, [&] { return a.calls > 0; }));
  EXPECT_GE(a.frame - asked, kLeaderboardTimeoutFrames - 2);
  EXPECT_TRUE(a.ok) << "every download answered; only a name is missing";
  ASSERT_EQ(a.entries.size(), 1u);
  EXPECT_EQ(a.entries[0].name, "");

  // The slow notice arrives while the second request waits for its own name.
  ASSERT_TRUE(StepUntil(40, [&] { return steam::GetFriendPersonaName(slow) == "slow"; }));
  // A notice counted for the wrong list would have ended this wait early with an empty name.
  EXPECT_EQ(b.calls, 0);
  ASSERT_TRUE(StepUntil(100, [&] { return b.calls > 0; }));
  ASSERT_EQ(b.entries.size(), 1u);
  EXPECT_EQ(b.entries[0].name, "later");
  EXPECT_EQ(a.calls, 1);
}

struct PageCaseUser {
  const char* text;
  bool opens;
};
class UserPageTest : public LeaderboardTest, public ::testing::WithParamInterface<PageCaseUser> {};
TEST_P(UserPageTest, OnlyDecimalIdsMakeAnAddress) {
  engine::testing::AppLog::Clear();
  auto service = engine::GameObject::Create("Service")->AddComponent<SteamIntegration>();
  service->OpenUserPage(GetParam().text);
  const auto& calls = engine::testing::AppLog::calls();
  ASSERT_EQ(calls.size(), GetParam().opens ? 1u : 0u);
  if (GetParam().opens) {
    EXPECT_EQ(calls[0].argument,
              std::string(SteamIntegration::kUserPagePrefix) + GetParam().text + SteamIntegration::kUserPageSuffix);
  }
}
// The text must be digits alone and not too long: the last id has 21 digits, while the largest
// 64-bit number has 20. Empty text, letters, signs, spaces and path characters open nothing.
INSTANTIATE_TEST_SUITE_P(Ids, UserPageTest,
                         ::testing::Values(PageCaseUser{"76561197960287930", true}, PageCaseUser{"", false},
                                           PageCaseUser{"123abc", false}, PageCaseUser{"../../x", false},
                                           PageCaseUser{"1 2", false}, PageCaseUser{"-5", false},
                                           PageCaseUser{"123456789012345678901", false}));

}  // namespace
}  // namespace game::testing
