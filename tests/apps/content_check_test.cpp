// The content check before the first scene, and the runner's exit statuses: a session whose content
// does not load stops with its own status, names the file, and leaves the data folder as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/headless_run/content_check.h"
#include "apps/headless_run/run.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every file under the folder, by relative path, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = ReadFile(e.path());
  return files;
}

struct SessionResult {
  int status = -1;
  std::string out, err;
};

// One session as the program plays it, in a child process (the start-up reads the settings and the
// profile once per process).
SessionResult RunSessionInChild(const runner::Options& options, const std::string& scratch) {
  const std::string out_path = scratch + "/out.txt", err_path = scratch + "/err.txt";
  pid_t pid = fork();
  if (pid == 0) {
    std::FILE* out = std::fopen(out_path.c_str(), "w");
    std::FILE* err = std::fopen(err_path.c_str(), "w");
    const int status = runner::RunSession(options, out, err);
    std::fclose(out);
    std::fclose(err);
    std::_Exit(status);
  }
  int wait_status = 0;
  SessionResult r;
  EXPECT_EQ(waitpid(pid, &wait_status, 0), pid);
  if (WIFEXITED(wait_status)) r.status = WEXITSTATUS(wait_status);
  r.out = ReadFile(out_path);
  r.err = ReadFile(err_path);
  return r;
}

class ContentCheckTest : public ::testing::Test {
 protected:
  // A data folder holding a real profile, made once by a short session on the built-in content.
  static void SetUpTestSuite() {
    suite_dir_ = (fs::temp_directory_path() / "content-check-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(suite_dir_.data()), nullptr);
    runner::Options o = Quick(suite_dir_ + "/profile");
    const SessionResult r = RunSessionInChild(o, suite_dir_);
    ASSERT_EQ(r.status, runner::kPlayed) << r.err;
  }
  static void TearDownTestSuite() { fs::remove_all(suite_dir_); }

  void SetUp() override {
    dir_ = (fs::temp_directory_path() / "content-check-case-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static runner::Options Quick(const std::string& data_dir) {
    runner::Options o;
    o.minutes = 0.05;
    o.seed = 2;
    o.data_dir = data_dir;
    return o;
  }
  // A copy of the data folder with the profile, for one case to play in.
  std::string ProfileCopy() const {
    const std::string data = dir_ + "/data";
    fs::copy(suite_dir_ + "/profile", data, fs::copy_options::recursive);
    return data;
  }
  // A scratch copy of the built-in content.
  std::string ContentCopy() const {
    const std::string content = dir_ + "/content";
    fs::copy(PROJECT_CONTENT_DIR, content, fs::copy_options::recursive);
    return content;
  }

  static inline std::string suite_dir_;
  std::string dir_;
};

void EditJson(const std::string& path, const std::function<void(nlohmann::json&)>& change) {
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
  change(doc);
  std::ofstream(path) << doc.dump();
}

// Calls `fn` on every object of a scene file, children included.
void ForEachObject(nlohmann::json& scene, const std::function<void(nlohmann::json&)>& fn) {
  std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& object) {
    fn(object);
    if (object.contains("children"))
      for (auto& child : object["children"]) walk(child);
  };
  for (auto& object : scene["objects"]) walk(object);
}

// The files of `after` that are missing, new or changed against `before`.
std::vector<std::string> ChangedFiles(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before) {
    auto it = after.find(name);
    if (it == after.end() || it->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : after)
    if (!before.count(name)) changed.push_back(name);
  return changed;
}

// The built-in content passes, and the check reaches every scene the game goes to by name and
// every stage's scene, beyond those of the default run.
TEST_F(ContentCheckTest, TheBuiltInContentPassesAndEveryStageSceneIsChecked) {
  const runner::ContentReport report = runner::CheckContent(PROJECT_CONTENT_DIR, "boot");
  for (const std::string& e : report.errors) ADD_FAILURE() << e;
  // The mode cards' levels are checked too (those the content holds); the beam boss's cards play
  // the rail level, which holds its arena.
  std::vector<std::string> expected = {"boot", "intro", "menu_a", "menu_b", "credits", "corridor_01", "corridor_02",
                                       "arena_09", "boss_corridor_01", "track_01"};
  for (int s = 0; s <= 16; ++s) expected.push_back((s < 10 ? "stage_0" : "stage_") + std::to_string(s));
  for (const std::string& scene : expected)
    EXPECT_NE(std::find(report.scenes.begin(), report.scenes.end(), scene), report.scenes.end()) << scene;
  EXPECT_EQ(report.scenes.front(), "boot");
}

struct Damage {
  const char* name;
  std::function<void(const std::string& content)> apply;
  const char* file;     // the file the output must name
  const char* problem;  // and what is wrong with it
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedContent : public ContentCheckTest, public ::testing::WithParamInterface<Damage> {};

// Each damage stops the session before the first scene with the broken-content status, the output
// names the file, and the profile in the data folder stays byte for byte.
TEST_P(DamagedContent, StopsTheSessionBeforeItTouchesTheDataFolder) {
  const Damage& d = GetParam();
  runner::Options o = Quick(ProfileCopy());
  o.content_dir = ContentCopy();
  d.apply(o.content_dir);
  const auto before = Snapshot(o.data_dir);
  ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const auto& f) { return f.first.rfind("profile_", 0) == 0; }))
      << "the fixture holds a profile";

  const SessionResult r = RunSessionInChild(o, dir_);
  EXPECT_EQ(r.status, runner::kBrokenContent) << r.err;
  EXPECT_NE(r.err.find(d.file), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(d.problem), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the content has "), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "") << "nothing is played, so there is no summary";
  EXPECT_TRUE(ChangedFiles(before, Snapshot(o.data_dir)).empty())
      << ::testing::PrintToString(ChangedFiles(before, Snapshot(o.data_dir)));
}

INSTANTIATE_TEST_SUITE_P(
    Runner, DamagedContent,
    ::testing::Values(
        Damage{"TruncatedTable",
               [](const std::string& c) { fs::resize_file(c + "/tables/weapon_stats.json", 300); },
               "content/tables/weapon_stats.json", "not valid JSON"},
        Damage{"WrongTypeInATable",
               [](const std::string& c) {
                 EditJson(c + "/tables/stages.json", [](nlohmann::json& doc) {
                   doc["fields"]["map"]["pairs"][3]["value"]["unlock_id"] = "none";
                 });
               },
               "content/tables/stages.json", "expected"},
        // A prefab that only the stage scenes use.
        Damage{"UnknownFieldInAPrefab",
               [](const std::string& c) {
                 EditJson(c + "/prefabs/enemies/enemy_basic.json", [](nlohmann::json& doc) {
                   doc["prefab"]["components"][0]["fields"]["no_such_field"] = 1;
                 });
               },
               "content/prefabs/enemies/enemy_basic.json", "unknown field"},
        // A scene that only the stage table names.
        Damage{"DanglingPrefabInAScene",
               [](const std::string& c) {
                 EditJson(c + "/scenes/stage_02.json", [](nlohmann::json& doc) {
                   ForEachObject(doc, [](nlohmann::json& object) {
                     if (object.value("prefab", "") == "prefabs/enemies/enemy_basic")
                       object["prefab"] = "prefabs/enemies/no_such_enemy";
                   });
                 });
               },
               "content/scenes/stage_02.json", "prefabs/enemies/no_such_enemy"},
        Damage{"StageSceneMissing",
               [](const std::string& c) { fs::remove(c + "/scenes/stage_05.json"); },
               "content/tables/stages.json", "the stage's scene 'stage_05' does not load"},
        Damage{"TextTableMissing", [](const std::string& c) { fs::remove(c + "/text/texts.csv"); },
               "content/text/texts", "the text table is missing"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The other ends a script must tell from a played session: a data folder that cannot be made, and
// menus that cannot be passed (here variant B's play button and the hub's stage header do nothing),
// after which the summary still shows the way the player took.
TEST_F(ContentCheckTest, AnUnusableDataFolderAndAnUnreachedRunHaveTheirOwnStatus) {
  std::ofstream(dir_ + "/file") << "x";
  SessionResult r = RunSessionInChild(Quick(dir_ + "/file/data"), dir_);
  EXPECT_EQ(r.status, runner::kBadSetup);
  EXPECT_NE(r.err.find("cannot create the data folder"), std::string::npos) << r.err;

  runner::Options o = Quick(dir_ + "/fresh");
  o.json = true;
  o.content_dir = ContentCopy();
  int emptied = 0;
  EditJson(o.content_dir + "/scenes/menu_b.json", [&](nlohmann::json& doc) {
    ForEachObject(doc, [&](nlohmann::json& object) {
      const std::string name = object.value("name", "");
      const bool header = name == "Stage" && object.value("id", "") == "hub_header_0";
      if (name != "PlayB" && !header) return;
      for (auto& c : object["components"])
        if (c["type"] == "Button") {
          c["fields"]["on_click"] = nlohmann::json::array();
          ++emptied;
        }
    });
  });
  ASSERT_EQ(emptied, 2);
  r = RunSessionInChild(o, dir_);
  EXPECT_EQ(r.status, runner::kRunNotReached) << r.err;
  EXPECT_NE(r.err.find("the run was not reached"), std::string::npos) << r.err;
  const nlohmann::json summary = nlohmann::json::parse(r.out, nullptr, false);
  ASSERT_TRUE(summary.is_object()) << r.out;
  EXPECT_FALSE(summary["run"]["started"]);
}

}  // namespace
