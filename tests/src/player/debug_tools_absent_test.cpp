// The game's own scenes carry no developer tools: the back-quote key opens nothing in a stage, and
// only the developer stage (which the game never loads by a name of its own) names the tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/time.h"
#include "engine/testing/input_driver.h"
#include "src/core/game_state.h"
#include "src/player/debug_menu.h"
#include "tests/src/arena/arena_fixture.h"

namespace game {
namespace {

class DebugToolsAbsentTest : public testing::ArenaTest {};

TEST_F(DebugToolsAbsentTest, TheBackQuoteOpensNothingInAStage) {
  ASSERT_TRUE(LoadArena("stage_01"));
  engine::testing::InputDriver::Press("<Keyboard>/backquote");
  Step();
  engine::testing::InputDriver::Release("<Keyboard>/backquote");
  Step();
  EXPECT_FALSE(GameState::debug_menu);
  EXPECT_EQ(engine::Time::time_scale(), 1.0f);
  EXPECT_FALSE(player->paused);
}

TEST(DebugToolsContentTest, OnlyTheDeveloperStageNamesTheTools) {
  namespace fs = std::filesystem;
  int scenes = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(PROJECT_CONTENT_DIR) / "scenes")) {
    std::ifstream in(entry.path());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const bool developer = entry.path().filename().string().rfind("dev_", 0) == 0;
    EXPECT_EQ(text.find("prefabs/dev/") != std::string::npos, developer) << entry.path();
    EXPECT_EQ(text.find("\"DebugMenu\""), std::string::npos) << entry.path();
    ++scenes;
  }
  EXPECT_GT(scenes, 20);
}

}  // namespace
}  // namespace game
