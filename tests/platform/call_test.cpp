// The stand-ins' call log: what each call said, kept as text in storage the log reuses.
#include "platform/call.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::CallLog;

TEST(CallLogTest, RecordsTextNumbersAndTruthValuesInOrder) {
  CallLog log;
  const std::string name = "board";
  log.Add("Upload", 7, {name, uint64_t{76561197960287930ull}, int32_t{-12}, true, "x"});
  log.Begin("Event", 8);
  log.Argument({"p", "=", int64_t{3}});
  log.Argument({});
  ASSERT_EQ(log.calls().size(), 2u);
  const platform::Call& upload = log.calls()[0];
  EXPECT_EQ(upload.function, "Upload");
  EXPECT_EQ(upload.frame, 7);
  EXPECT_EQ(upload.arguments, (std::vector<std::string>{"board", "76561197960287930", "-12", "true", "x"}));
  EXPECT_EQ(log.calls()[1].arguments, (std::vector<std::string>{"p=3", ""})) << "pieces join into one argument";
  EXPECT_FALSE(log.calls()[1].arguments == upload.arguments);
}

// Past its room the log still keeps every record whole, and a moved log's records read its text.
TEST(CallLogTest, RecordsStayReadableAsTheLogGrowsAndMoves) {
  CallLog log;
  log.Reserve(2, 2, 8);
  for (int i = 0; i < 200; ++i) log.Add("Call", i, {std::string(40, static_cast<char>('a' + i % 26)), i});
  CallLog moved(std::move(log));
  ASSERT_EQ(moved.calls().size(), 200u);
  for (int i = 0; i < 200; ++i) {
    const platform::Call& call = moved.calls()[static_cast<std::size_t>(i)];
    ASSERT_EQ(call.arguments.size(), 2u);
    EXPECT_EQ(call.arguments[0], std::string(40, static_cast<char>('a' + i % 26)));
    EXPECT_EQ(call.arguments[1], std::to_string(i));
  }
  moved.Clear();
  EXPECT_TRUE(moved.calls().empty());
  moved.Add("Again", 1);
  EXPECT_TRUE(moved.calls()[0].arguments.empty());
}

}  // namespace
