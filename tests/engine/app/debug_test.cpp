/*
 * Checks which log lines get past the filter, in what order listeners hear them, and what is
 * recorded of application calls. The parameterized cases ask the filter rule directly, while the
 * fixture tests log through Debug or EngineLog and read the result back from logged(). Entries
 * there stand in the order the fixture's own listener was called, so the index shows delivery
 * order as well as content.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/app/app_log.h"
#include "engine/app/application.h"
#include "engine/app/debug.h"
#include "engine/testing/runtime_test.h"

namespace engine {
namespace {

struct FilterCase {
  LogType filter;
  LogType type;
  bool passes;
};

class LogFilterTest : public ::testing::TestWithParam<FilterCase> {};

TEST_P(LogFilterTest, FollowsTheEngineRule) {
  EXPECT_EQ(detail::LogTypeAllowed(GetParam().filter, GetParam().type), GetParam().passes);
}

// A filter is a lowest level, not an exact match: Error stops Warning but lets Exception through,
// and Exception stops both Error and Log.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogFilterTest,
    ::testing::Values(FilterCase{LogType::Log, LogType::Log, true}, FilterCase{LogType::Log, LogType::Error, true},
                      FilterCase{LogType::Log, LogType::Exception, true},
                      FilterCase{LogType::Warning, LogType::Log, false},
                      FilterCase{LogType::Warning, LogType::Warning, true},
                      FilterCase{LogType::Error, LogType::Warning, false},
                      FilterCase{LogType::Error, LogType::Exception, true},
                      FilterCase{LogType::Exception, LogType::Error, false},
                      FilterCase{LogType::Exception, LogType::Log, false},
                      FilterCase{LogType::Exception, LogType::Exception, true}));

class DebugTest : public testing::RuntimeTest {};

TEST_F(DebugTest, GameLogsAreFilteredEngineLogsAreNot) {
  Debug::unity_logger().set_filter_log_type(LogType::Exception);
  Debug::Log("hidden");
  Debug::LogError("hidden too");
  Debug::LogException(std::runtime_error("shown"));
  // Same type as the LogError dropped above, yet it arrives, because engine lines do not pass the
  // game's filter.
  detail::EngineLog(LogType::Error, "engine error");
  ASSERT_EQ(logged().size(), 2u);
  EXPECT_EQ(logged()[0].condition, "shown");
  EXPECT_EQ(logged()[0].type, LogType::Exception);
  EXPECT_EQ(logged()[1].condition, "engine error");
  EXPECT_EQ(logged()[1].type, LogType::Error);
}

// A listener that logs in turn: every listener still gets each line as it was logged, the outer
// one too after the inner one went round.
TEST_F(DebugTest, ALineLoggedByAListenerLeavesTheOuterLineWhole) {
  std::vector<std::string> heard;
  int depth = 0;
  Application::log_message_received().AddListener([&](const std::string& condition, const std::string&, LogType) {
    // depth limits the recursion to one level. The outer call sees 0 and logs, the nested call
    // sees 1 and only records, so the inner line is pushed first.
    if (depth++ == 0) Debug::LogWarning("inner line");
    heard.push_back(condition);
    --depth;
  });
  Debug::Log("outer line, long enough to be kept outside the string itself");
  EXPECT_EQ(heard, (std::vector<std::string>{"inner line", "outer line, long enough to be kept outside the string itself"}));
  // The fixture's listener, added first, heard the outer line before the inner one was logged.
  ASSERT_EQ(logged().size(), 2u);
  EXPECT_EQ(logged()[0].condition, "outer line, long enough to be kept outside the string itself");
  EXPECT_EQ(logged()[1].condition, "inner line");
}

TEST_F(DebugTest, ApplicationRecordsCallsAndKnowsItsFolders) {
  Application::OpenURL("https://example.org/page");
  // The whole record is compared, so an extra call would fail the test too.
  EXPECT_EQ(testing::AppLog::calls(), (std::vector<testing::AppCall>{{"OpenURL", "https://example.org/page"}}));
  EXPECT_EQ(Application::persistent_data_path(), data_dir());
  EXPECT_EQ(Application::version(), "test");
}

}  // namespace
}  // namespace engine
