#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/headless_run/run.h"
#include "src/core/game_state.h"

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

// One run in a child process, as `make run` is one process (the start-up reads once per process).
nlohmann::json RunInChild(const runner::Options& options, const std::string& out_file) {
  pid_t pid = fork();
  if (pid == 0) {
    // A fresh process reads the settings and the profile again, whatever ran in this one before.
    game::GameState::platform_hook_done = game::GameState::settings_loaded_once = false;
    game::GameState::profile_loaded_once = false;
    runner::Summary summary;
    std::string error;
    int rc = runner::Run(options, summary, error, nullptr);
    std::ofstream(out_file) << runner::FormatSummary(summary, true);
    std::_Exit(rc);
  }
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(out_file);
  return nlohmann::json::parse(in, nullptr, false);
}

// --variant picks that variant's slot; a new profile there gets the variant, an existing one is
// loaded as it is, and a run without the option stays on the slot last played.
TEST(HeadlessRun, VariantOptionChoosesTheSlotAndTheNewProfilesVariant) {
  std::string dir = (std::filesystem::temp_directory_path() / "headless-run-variant-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  struct Case {
    std::optional<char> variant;
    int slot;
    const char* profile_variant;
    bool loaded;
  };
  const Case runs[] = {{'A', 0, "A", false},         {'A', 0, "A", true}, {'B', 1, "B", false},
                       {std::nullopt, 1, "B", true}, {'A', 0, "A", true}, {std::nullopt, 0, "A", true}};
  int i = 0;
  for (const Case& c : runs) {
    runner::Options options;
    options.minutes = 0.01;
    options.data_dir = dir + "/data";
    if (c.variant) {
      options.variant = *c.variant;
      options.variant_given = true;
    }
    nlohmann::json j = RunInChild(options, dir + "/summary.json");
    ASSERT_TRUE(j.is_object()) << "run " << i;
    EXPECT_EQ(j["slot"], c.slot) << "run " << i;
    EXPECT_EQ(j["profile_variant"], c.profile_variant) << "run " << i;
    EXPECT_EQ(j["profile_loaded"], c.loaded) << "run " << i;
    ++i;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
