/*
 * Resets the platform test doubles and the file fault hook around a test and adds short helpers
 * that put raw bytes or text on disk and read them back.
 */
#pragma once
// A fresh runtime and data folder with GameState's profile and request flags at their start values.
#include <string>
#include <vector>

#include "engine/io/file.h"
#include "platform/analytics/analytics.h"
#include "platform/os/os.h"
#include "platform/steam/steam.h"
#include "src/profile/analytics_events.h"
#include "src/profile/save_files.h"
#include "src/profile/save_records.h"
#include "tests/src/core/game_state_fixture.h"

namespace game::testing {

class ProfileTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    platform::os::testing::Reset();
    platform::steam::testing::Reset();
    platform::analytics::testing::Reset();
    engine::testing::SetFileFaultHook({});
  }
  void TearDown() override {
    // Cleared here as well, so a test that stops at a failed assertion with a fault installed does
    // not pass it on to the next test.
    engine::testing::SetFileFaultHook({});
    GameStateTest::TearDown();
  }

  std::string InData(const std::string& name) const { return data_dir() + "/" + name; }
  void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(engine::File::WriteAllBytes(path, bytes));
  }
  void WriteText(const std::string& path, const std::string& text) {
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A failed read comes back as an empty vector, so this alone cannot tell a missing file from an
  // empty one.
  std::vector<uint8_t> Bytes(const std::string& path) { return engine::File::ReadAllBytes(path).value_or(std::vector<uint8_t>{}); }
  std::vector<uint8_t> Stream(const engine::nrbf::Record& r) { return engine::nrbf::Write(r, SaveSchema()); }
};

}  // namespace game::testing
