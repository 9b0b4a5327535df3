/*
 * Checks that a message box returns its answer without waiting, and that its text, caption, type
 * and frame are recorded and its message is written to standard error.
 */
#include <gtest/gtest.h>

#include "engine/testing/runtime_test.h"
#include "platform/os/os.h"

namespace {

namespace os = platform::os;

class OsTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // Clears the recorded boxes and calls, which live outside the fixture.
    os::testing::Reset();
  }
};

TEST_F(OsTest, MessageBoxAnswersAtOnceRecordsAndEchoes) {
  // Moves to frame 1, so the recorded frame differs from a default of 0.
  Step();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(os::MessageBox("Datei beschädigt: /data", "Fehler", 16), 1);
  std::string echoed = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(echoed.find("Fehler: Datei beschädigt: /data"), std::string::npos);
  ASSERT_EQ(os::testing::message_boxes().size(), 1u);
  EXPECT_EQ(os::testing::message_boxes()[0].text, "Datei beschädigt: /data");
  EXPECT_EQ(os::testing::message_boxes()[0].caption, "Fehler");
  EXPECT_EQ(os::testing::message_boxes()[0].type, 16u);
  EXPECT_EQ(os::testing::message_boxes()[0].frame, 1);
  EXPECT_EQ(os::testing::calls()[0].function, "MessageBox");
}

}  // namespace
