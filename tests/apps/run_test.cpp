#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "apps/headless_run/run.h"

namespace {

TEST(HeadlessRun, StepsTheRequestedTimeAndReportsIt) {
  std::string dir = (std::filesystem::temp_directory_path() / "headless-run-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  runner::Options options;
  options.minutes = 0.25;
  options.seed = 9;
  options.variant = 'A';
  options.data_dir = dir + "/nested/data";
  runner::Summary summary;
  std::string error;
  ASSERT_EQ(runner::Run(options, summary, error, nullptr), 0) << error;
  EXPECT_TRUE(std::filesystem::is_directory(options.data_dir)) << "the data folder is created";
  auto j = nlohmann::json::parse(runner::FormatSummary(summary, true));
  EXPECT_EQ(j["frames"], 900);
  EXPECT_NEAR(j["game_seconds"].get<double>(), 15.0, 1e-3);
  EXPECT_EQ(j["seed"], 9);
  EXPECT_EQ(j["variant"], "A");
  EXPECT_EQ(j["scene"], "boot");
  std::filesystem::remove_all(dir);
}

}  // namespace
