/*
 * Checks the analytics calls from two sides: the in-memory record that analytics::testing exposes,
 * and the JSON lines appended to a file in the test's data folder. Initialize with a key comes
 * before anything is accepted, and refused calls show up as logged errors that the tests count.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/io/file.h"
#include "engine/testing/runtime_test.h"
#include "platform/analytics/analytics.h"

namespace {

namespace analytics = platform::analytics;

class AnalyticsTest : public engine::testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    // The recorded calls and the key live outside the fixture object, so they are cleared both
    // before and after a test.
    analytics::testing::Reset();
  }
  void TearDown() override {
    analytics::testing::Reset();
    RuntimeTest::TearDown();
  }
  // Parses the file line by line, one JSON value each; a missing file gives an empty list, and a
  // line that is not JSON throws and fails the test.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    auto bytes = engine::File::ReadAllBytes(engine::Path::Combine(data_dir(), "analytics_events.jsonl"));
    if (!bytes) return out;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsTest, NothingIsSentBeforeAKeyIsGiven) {
  analytics::ParameterSet set;
  set.Set("p", int64_t{1});
  EXPECT_FALSE(analytics::LogEvent("e", set));
  analytics::Initialize("");
  EXPECT_FALSE(analytics::testing::initialized());
  EXPECT_FALSE(analytics::SetUserValue("v", 1));
  // One error each for the event, the empty key and the user value.
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 3u);
  analytics::Initialize("k3y-from-config");
  EXPECT_TRUE(analytics::testing::initialized());
  EXPECT_EQ(analytics::testing::app_key(), "k3y-from-config");
  for (const platform::Call& call : analytics::testing::calls())
    for (std::string_view arg : call.arguments) EXPECT_EQ(arg.find("k3y"), std::string_view::npos);  // never in the clear
  EXPECT_TRUE(Lines().empty());
}

TEST_F(AnalyticsTest, ParameterSetReplacesAndRefuses) {
  analytics::ParameterSet set;
  EXPECT_TRUE(set.empty());
  set.Set("weapon", std::optional<std::string>("Sword"));
  set.Set("level", int64_t{3});
  // Setting a name again replaces its value in place: "weapon" keeps position 0 and "level"
  // position 1.
  set.Set("weapon", std::optional<std::string>("Bow"));
  set.Set("", true);
  set.Set("missing", std::optional<std::string>());
  // The empty name and the missing string are refused, which leaves two entries.
  EXPECT_EQ(LoggedOfType(engine::LogType::Error).size(), 2u);
  ASSERT_EQ(set.entries().size(), 2u);
  EXPECT_EQ(set.entries()[0].first, "weapon");
  EXPECT_EQ(std::get<std::string>(set.entries()[0].second), "Bow");
  EXPECT_EQ(std::get<int64_t>(set.entries()[1].second), 3);
}

TEST_F(AnalyticsTest, EventsAndUserValuesAreRecordedAndAppendedAsJsonLines) {
  analytics::Initialize("key");
  Step(2);
  analytics::ParameterSet set;
  set.Set("won", true);
  // Too large for 32 bits, so a narrowing on the way to the record or the file would show.
  set.Set("kills", int64_t{1} << 40);
  set.Set("time", 12.5);
  set.Set("weapon", std::optional<std::string>("Bow"));
  EXPECT_TRUE(analytics::LogEvent("RunEnded", set));
  EXPECT_TRUE(analytics::SetUserValue("TotalEarned", 77));
  EXPECT_FALSE(analytics::LogEvent("", set));

  ASSERT_EQ(analytics::testing::events().size(), 1u);
  EXPECT_EQ(analytics::testing::events()[0].name, "RunEnded");
  EXPECT_EQ(analytics::testing::events()[0].parameters, set.entries());
  // Two frames were stepped before the event.
  EXPECT_EQ(analytics::testing::events()[0].frame, 2);
  ASSERT_EQ(analytics::testing::user_values().size(), 1u);
  EXPECT_EQ(analytics::testing::user_values()[0].value, 77);

  auto lines = Lines();
  // The refused event with the empty name wrote no line.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "RunEnded");
  EXPECT_EQ(lines[0]["frame"], 2);
  EXPECT_EQ(lines[0]["parameters"]["won"], true);
  EXPECT_EQ(lines[0]["parameters"]["kills"], int64_t{1} << 40);
  EXPECT_EQ(lines[0]["parameters"]["time"], 12.5);
  EXPECT_EQ(lines[0]["parameters"]["weapon"], "Bow");
  EXPECT_EQ(lines[1]["user_value"], "TotalEarned");
  EXPECT_EQ(lines[1]["value"], 77);
}

}  // namespace
