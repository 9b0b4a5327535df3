/*
 * Checks how errors and exceptions gather in a text buffer and reach a log file in the data
 * folder. The tests add an ErrorLogWriter, raise messages through engine::Debug or hand them to
 * HandleLog, and read buffer(); disabling the component is the step that puts the text on disk.
 * What an entry holds depends on static GameState fields, so the fixture zeroes the two counters
 * before a test starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "src/arena/error_log_writer.h"
#include "src/arena/game_manager.h"
#include "src/player/player_controller.h"
#include "src/run/item_pool.h"
#include "src/weapons/weapon_base.h"
#include "tests/src/core/game_state_fixture.h"

namespace game {
namespace {

class ErrorLogTest : public testing::GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    GameState::process_run_count = 0;
    GameState::summary_total = 0;
  }
  std::filesystem::path LogPath() const { return std::filesystem::path(data_dir()) / kErrorLogFileName; }
  std::string ReadLog() const {
    // Binary mode keeps the bytes as written, which the byte-order-mark check needs; a file that
    // can't be opened reads as an empty string.
    std::ifstream in(LogPath(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
    return n;
  }
};

TEST_F(ErrorLogTest, KeepsErrorsAndExceptionsWithOneHeaderAndOneSnapshotPerRun) {
  auto w = MakeWith<ErrorLogWriter>("log");
  engine::Debug::Log("ordinary");
  engine::Debug::LogWarning("warned");
  EXPECT_TRUE(w->buffer().empty());
  // The snapshot names a set flag by its index, hence the 3 expected below.
  GameState::constellations_active[3] = true;
  engine::Debug::LogError("first");
  const std::string after_first = w->buffer();
  EXPECT_NE(after_first.find("=== error log ==="), std::string::npos);
  EXPECT_NE(after_first.find("weapons: 3;\n"), std::string::npos) << "menus: no run items, constellations inline";
  EXPECT_EQ(after_first.find("constellations:"), std::string::npos);
  // Calling the handler directly lets the test choose the trace, which must follow the message on
  // its own line.
  w->HandleLog("second", "trace", engine::LogType::Exception);
  EXPECT_EQ(Count(w->buffer(), "weapons:"), 1) << "same run: message line only";
  EXPECT_NE(w->buffer().find("second\ntrace\n"), std::string::npos);
  auto player = MakeWith<PlayerController>("player");
  auto weapon = [&](int type_id) {
    auto wb = MakeWith<WeaponBase>("weapon");
    wb->type_id = type_id;
    return wb;
  };
  player->weapons[0] = {weapon(5), {}};
  player->weapons[2] = {weapon(12), weapon(40)};
  player->group_capacity[2] = 1;  // the second weapon lies past the group's slots
  player->item_pool = std::make_shared<ItemPool>();
  player->item_pool->owned = {{7, 1, 4}, {30, 2, 4}};
  GameState::player = player;
  // With a player published and the run counter moved from 0 to 1, the next error brings a second
  // snapshot, while the header stays single.
  GameState::process_run_count = 1;
  engine::Debug::LogError("third");
  EXPECT_EQ(Count(w->buffer(), "weapons:"), 2);
  EXPECT_NE(w->buffer().find("weapons: 5 12;\nitems: 7 30;\nconstellations: 3;\n"), std::string::npos) << w->buffer();
  EXPECT_EQ(Count(w->buffer(), "=== error log ==="), 1);
}

TEST_F(ErrorLogTest, TheMessageLineCarriesTheSceneModeOnlyWhenAGameManagerExists) {
  auto w = MakeWith<ErrorLogWriter>("log");
  GameState::summary_total = 12;
  engine::Debug::LogError("menu");
  EXPECT_NE(w->buffer().find("12 mode: message:"), std::string::npos) << w->buffer();
  auto gm_go = MakeObject("gm");
  // The slot is filled by hand below, on an object kept inactive, so the mode is the one thing
  // that changes between the two errors.
  gm_go->SetActive(false);
  GameState::game_manager = gm_go->AddComponent<GameManager>();
  GameState::game_manager->mode = StageId{7};
  engine::Debug::LogError("arena");
  EXPECT_NE(w->buffer().find("12 mode:7 message:"), std::string::npos) << w->buffer();
  GameState::game_manager = {};
}

TEST_F(ErrorLogTest, EntryThatWouldReachTheCharacterCapIsDroppedWhole) {
  auto w = MakeWith<ErrorLogWriter>("log");
  w->HandleLog("x", "", engine::LogType::Error);  // header and snapshot
  const std::size_t base = w->buffer().size();
  // The tail from the last "items:" is exactly what one more identical entry adds, so its length
  // can be used to place the cap.
  const std::string line = w->buffer().substr(w->buffer().rfind("items:"));
  const int line_len = static_cast<int>(line.size());
  // With a base of 100 and a line of 40, the cap is 141: the sum of 140 stays below it. The next
  // cap is 180, which 140 + 40 reaches exactly, so that entry is dropped.
  w->max_chars = static_cast<int>(base) + line_len + 1;
  w->HandleLog("x", "", engine::LogType::Error);
  EXPECT_EQ(w->buffer().size(), base + line.size()) << "sum below the cap: kept";
  w->max_chars = static_cast<int>(w->buffer().size()) + line_len;
  w->HandleLog("x", "", engine::LogType::Error);
  EXPECT_EQ(w->buffer().size(), base + line.size()) << "sum reaching the cap: dropped";
}

TEST_F(ErrorLogTest, AppendsInsideTheDataFolderAsUtf8AndOnlyWhenSomethingWasKept) {
  auto w = MakeWith<ErrorLogWriter>("log");
  w->set_enabled(false);
  EXPECT_FALSE(std::filesystem::exists(LogPath())) << "nothing kept: no file";
  w->set_enabled(true);
  engine::Debug::LogError("d\xC3\xA9j\xC3\xA0 vu");
  // Disabling writes out what was kept and stops collecting, so the error raised next must be
  // missing from the file.
  w->set_enabled(false);
  engine::Debug::LogError("after disable");
  w->set_enabled(true);
  engine::Debug::LogError("again");
  w->set_enabled(false);
  const std::string text = ReadLog();
  // rfind with position 0 can match at the very start only, which makes it a prefix test.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF", 0), std::string::npos) << "no byte-order mark";
  EXPECT_NE(text.find("d\xC3\xA9j\xC3\xA0 vu"), std::string::npos);
  EXPECT_EQ(text.find("after disable"), std::string::npos);
  EXPECT_LT(text.find("vu"), text.find("again")) << "appended";
}

struct SizeCase {
  std::uintmax_t bytes;
  bool appended;
};
class ErrorLogSizeTest : public ErrorLogTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ErrorLogSizeTest, FileAboveTheCapIsLeftUntouched) {
  {
    // The inner block closes the stream, so the file exists and is released before it is resized.
    std::ofstream f(LogPath(), std::ios::binary);
  }
  std::filesystem::resize_file(LogPath(), GetParam().bytes);
  auto w = MakeWith<ErrorLogWriter>("log");
  w->max_file_megabytes = 1;
  engine::Debug::LogError("boom");
  w->set_enabled(false);
  EXPECT_EQ(std::filesystem::file_size(LogPath()) > GetParam().bytes, GetParam().appended);
}
// The cap is 1 megabyte, yet the limit falls at two: 2097151 bytes still count as one whole
// megabyte and are appended to, 2097152 count as two and are left alone.
INSTANTIATE_TEST_SUITE_P(Caps, ErrorLogSizeTest,
                         ::testing::Values(SizeCase{0, true}, SizeCase{2 * 1048576u - 1, true},
                                           SizeCase{2 * 1048576u, false}));

}  // namespace
}  // namespace game
