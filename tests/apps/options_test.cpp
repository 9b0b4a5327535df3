/*
 * Pins down the headless runner's option parser from both sides: argument lists it must refuse and
 * lists it must read. The refusals form a table run through one parameterised test, which wants a
 * false result and a telling fragment in `error`. Accepted lists are checked field by field, with
 * no arguments first so that the defaults are fixed too.
 */
#include <gtest/gtest.h>

#include "apps/headless_run/options.h"

namespace {

struct BadCase {
  std::vector<std::string> args;
  const char* error_part;
};

class BadOptions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(runner::ParseOptions(GetParam().args, error));
  // An empty `error` fails here as well, since no fragment in the table is empty.
  EXPECT_NE(error.find(GetParam().error_part), std::string::npos) << error;
}

// `--minutes 0` is refused although 0 is the default: a run without a limit is had by leaving the
// option out. "12x" shows that leading digits are not enough.
INSTANTIATE_TEST_SUITE_P(Runner, BadOptions,
                         ::testing::Values(BadCase{{"--variant", "C"}, "A or B"}, BadCase{{"--seed"}, "needs a value"},
                                           BadCase{{"--seed", "-3"}, "non-negative"},
                                           BadCase{{"--minutes", "0"}, "above 0"},
                                           BadCase{{"--stage", "12x"}, "whole number"},
                                           BadCase{{"--bogus"}, "unknown option"},
                                           BadCase{{"--data-dir", ""}, "needs a path"},
                                           BadCase{{"--slot", "old"}, "new or a whole number"},
                                           BadCase{{"--policy", "timid"}, "survivor or reckless"}));

TEST(RunnerOptions, DefaultsAndValuesAreRead) {
  std::string error;
  auto o = runner::ParseOptions({}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->variant, 'B');
  // Tells a variant that was asked for from the default, which the letter alone cannot do.
  EXPECT_FALSE(o->variant_given);
  EXPECT_EQ(o->stage, -1);
  EXPECT_EQ(o->slot, -1);
  EXPECT_EQ(o->policy, "survivor");
  EXPECT_EQ(o->minutes, 0) << "no limit: the run is played to its end";
  o = runner::ParseOptions({"--slot", "new"}, error);
  ASSERT_TRUE(o) << error;
  // `new` is kept as -2, apart from the -1 of no slot given.
  EXPECT_EQ(o->slot, -2);
  // The lower-case "a" must come out as 'A'.
  o = runner::ParseOptions({"--variant", "a", "--stage", "3", "--character", "2", "--seed", "42", "--minutes", "0.5",
                            "--data-dir", "/tmp/x", "--no-steam", "--json", "--slot", "4", "--policy", "reckless"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->variant, 'A');
  EXPECT_TRUE(o->variant_given);
  EXPECT_EQ(o->stage, 3);
  EXPECT_EQ(o->character, 2);
  EXPECT_EQ(o->seed, 42u);
  EXPECT_DOUBLE_EQ(o->minutes, 0.5);
  EXPECT_EQ(o->data_dir, "/tmp/x");
  EXPECT_TRUE(o->no_steam);
  EXPECT_TRUE(o->json);
  EXPECT_EQ(o->slot, 4);
  EXPECT_EQ(o->policy, "reckless");
}

TEST(RunnerOptions, TheDeveloperStageIsPlayedOnlyByADeveloperBuild) {
  std::string error;
  auto o = runner::ParseOptions({"--dev-stage"}, error, true);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->dev_stage);
  // A developer build permits the stage but does not turn it on.
  EXPECT_FALSE(runner::ParseOptions({}, error, true)->dev_stage);
  EXPECT_FALSE(runner::ParseOptions({"--dev-stage"}, error, false)) << "a release build refuses it";
  EXPECT_NE(error.find("needs a developer build"), std::string::npos) << error;
}

}  // namespace
