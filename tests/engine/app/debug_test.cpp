#include <gtest/gtest.h>

#include <stdexcept>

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
  detail::EngineLog(LogType::Error, "engine error");
  ASSERT_EQ(logged().size(), 2u);
  EXPECT_EQ(logged()[0].condition, "shown");
  EXPECT_EQ(logged()[0].type, LogType::Exception);
  EXPECT_EQ(logged()[1].condition, "engine error");
  EXPECT_EQ(logged()[1].type, LogType::Error);
}

TEST_F(DebugTest, ApplicationRecordsCallsAndKnowsItsFolders) {
  Application::OpenURL("https://example.org/page");
  EXPECT_EQ(testing::AppLog::calls(), (std::vector<testing::AppCall>{{"OpenURL", "https://example.org/page"}}));
  EXPECT_EQ(Application::persistent_data_path(), data_dir());
  EXPECT_EQ(Application::version(), "test");
}

}  // namespace
}  // namespace engine
