// The headless run, end to end: each run is its own process, as `make run` is (the start-up reads the
// settings and the profile once per process), unless a test plays several sessions in one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "apps/headless_run/run.h"
#include "engine/core/runtime.h"
#include "src/core/game_state.h"

namespace {

class HeadlessRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = (std::filesystem::temp_directory_path() / "headless-run-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir_.data()), nullptr);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A short run: six seconds of run time at most.
  runner::Options Short(unsigned seed, const std::string& data = "data") const {
    runner::Options o;
    o.minutes = 0.1;
    o.seed = seed;
    o.data_dir = dir_ + "/" + data;
    return o;
  }

  // Plays the sessions one after another in one child process with nothing done between them (the
  // runner starts each from the values of a fresh process); one summary each (a discarded value for
  // a session that did not run). `before[i]`, when given, runs in the child before session i.
  std::vector<nlohmann::json> RunInChild(const std::vector<runner::Options>& sessions,
                                         const std::vector<std::function<void()>>& before = {}) {
    auto out_file = [this](std::size_t i) { return dir_ + "/summary" + std::to_string(i) + ".json"; };
    for (std::size_t i = 0; i < sessions.size(); ++i) std::filesystem::remove(out_file(i));
    pid_t pid = fork();
    if (pid == 0) {
      for (std::size_t i = 0; i < sessions.size(); ++i) {
        if (i < before.size() && before[i]) before[i]();
        runner::Summary summary;
        std::string error;
        const int rc = runner::Run(sessions[i], summary, error, nullptr);
        if (rc != 0) std::_Exit(rc);
        std::ofstream(out_file(i)) << runner::FormatSummary(summary, true);
      }
      std::_Exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::vector<nlohmann::json> out;
    for (std::size_t i = 0; i < sessions.size(); ++i) {
      std::ifstream in(out_file(i));
      out.push_back(nlohmann::json::parse(in, nullptr, false));
    }
    return out;
  }
  nlohmann::json RunInChild(const runner::Options& options) { return RunInChild(std::vector{options}).front(); }

  static bool Has(const nlohmann::json& list, const std::string& entry) {
    return std::find(list.begin(), list.end(), entry) != list.end();
  }
  static bool HasPrefix(const nlohmann::json& list, const std::string& prefix) {
    return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& e) { return e.get<std::string>().rfind(prefix, 0) == 0; });
  }

  // Adds upgrade points to the profile in the folder's current slot, as levels of a character
  // played long enough would have given them (a short run gives none).
  static void AddUpgradePoints(const std::string& data_dir, int points) {
    engine::RuntimeOptions ro;
    ro.content_dir = PROJECT_CONTENT_DIR;
    ro.data_folder = data_dir;
    engine::Runtime runtime(ro);
    game::GameState::ReadSettings(false);
    game::GameState::LoadGame(game::GameState::settings.current_slot, 1);
    game::GameState::stats.upgrade_points += points;
    game::GameState::SaveGame(-1);
  }

  std::string dir_;
};

// From a fresh data folder the player goes through the intro and the menus to the run start, and the
// session ends saved; a second session in the folder starts from that profile.
TEST_F(HeadlessRunTest, PlaysThroughTheMenusSavesAndCarriesTheProfileOver) {
  const nlohmann::json first = RunInChild(Short(3));
  ASSERT_TRUE(first.is_object());
  const auto& path = first["menu_path"];
  ASSERT_GE(path.size(), 5u) << path.dump();
  EXPECT_EQ(path[0], "scene boot");
  EXPECT_EQ(path[1], "scene intro");
  EXPECT_EQ(path[2], "key space (skip the intro)");
  EXPECT_EQ(path[3], "scene menu_b") << "a new profile plays variant B";
  EXPECT_TRUE(Has(path, "the hub's stage header")) << "variant B reaches the stage selection through the hub: "
                                                   << path.dump();
  EXPECT_TRUE(Has(path, "start the run")) << path.dump();
  EXPECT_FALSE(first["profile"]["loaded"]);
  const int slot = first["profile"]["slot"];
  EXPECT_TRUE(Has(first["files_written"], "profile_" + std::to_string(slot) + ".sav")) << first["files_written"].dump();
  if (first["run"]["started"]) {
    EXPECT_TRUE(first["run"]["back_in_menu"]) << first.dump();
    EXPECT_TRUE(first["quit_by_menu"]) << "the session ends with the menu's quit button";
  } else {
    EXPECT_FALSE(first["notes"].empty()) << "a run that did not start says why";
  }
  for (const char* key : {"level", "kills", "damage_dealt", "damage_taken", "damage_taken_by_kind", "gold_earned",
                          "level_up_choices", "shop_purchases", "weapons", "items", "end_reason", "seconds"})
    EXPECT_TRUE(first["run"].contains(key)) << key;
  EXPECT_TRUE(first["run"]["pickups_collected"]["experience"].is_null()) << "untracked values are not invented";
  EXPECT_TRUE(first["run"]["pickups_collected"]["gold"].is_number());

  // Between the runs the player spends: a stat upgrade with the upgrade points, a card of the
  // character's tree with the point a new character has, and the card's item goes into the loadout.
  const std::vector<nlohmann::json> sessions =
      RunInChild({Short(3)}, {[this] { AddUpgradePoints(dir_ + "/data", 3); }});
  const nlohmann::json& second = sessions.front();
  ASSERT_TRUE(second.is_object());
  EXPECT_TRUE(second["profile"]["loaded"]);
  EXPECT_EQ(second["profile"]["slot"], slot);
  EXPECT_EQ(second["profile"]["level_before"], first["profile"]["level_after"]);
  EXPECT_EQ(second["profile"]["experience_before"], first["profile"]["experience_after"]);
  EXPECT_GE(second["profile"]["play_time"].get<double>(), first["profile"]["play_time"].get<double>());
  // Variant B credits the run's score to the character played, and the next session starts from it.
  if (first["run"]["started"]) {
    EXPECT_GE(first["profile"]["character"].get<int>(), 0);
    EXPECT_GT(first["profile"]["character_experience_after"].get<double>(),
              first["profile"]["character_experience_before"].get<double>());
    EXPECT_EQ(second["profile"]["character"], first["profile"]["character"]);
    EXPECT_EQ(second["profile"]["character_experience_before"], first["profile"]["character_experience_after"]);
  }

  // The first session buys nothing: its profile is new.
  const auto& start_1 = first["run"]["start"];
  ASSERT_TRUE(start_1.is_object()) << first["run"].dump();
  EXPECT_TRUE(start_1["cards"].empty() && start_1["loadout"].empty() && start_1["stat_upgrades"].empty()) << start_1.dump();
  EXPECT_FALSE(HasPrefix(path, "buy ")) << path.dump();
  // The second spends, and the run starts with what it bought.
  const auto& path_2 = second["menu_path"];
  const auto& profile_2 = second["profile"];
  EXPECT_TRUE(HasPrefix(path_2, "buy stat upgrade ")) << path_2.dump();
  EXPECT_TRUE(HasPrefix(path_2, "buy upgrade card ")) << path_2.dump();
  EXPECT_EQ(profile_2["upgrade_points_before"], 3);
  EXPECT_LT(profile_2["upgrade_points_after"].get<int>(), 3) << "the stat upgrade was paid";
  EXPECT_LT(profile_2["character_points_after"].get<int>() + profile_2["character_currency_after"].get<int>(),
            profile_2["character_points_before"].get<int>() + profile_2["character_currency_before"].get<int>())
      << "the card was paid";
  const auto& start_2 = second["run"]["start"];
  ASSERT_TRUE(start_2.is_object()) << second["run"].dump();
  EXPECT_FALSE(start_2["cards"].empty()) << start_2.dump();
  EXPECT_FALSE(start_2["loadout"].empty()) << "the bought card's item was equipped: " << path_2.dump();
  EXPECT_FALSE(start_2["stat_upgrades"].empty()) << start_2.dump();
  // The same stats are shown in both runs: none is lower after the purchases, and some are higher.
  int raised = 0;
  for (const auto& [key, value] : start_2["stats"].items()) {
    ASSERT_TRUE(start_1["stats"].contains(key)) << key;
    const auto& was = start_1["stats"][key];
    for (const char* part : {"flat", "percent"}) {
      EXPECT_GE(value[part].get<double>(), was[part].get<double>() - 1e-6) << key << " " << part;
      if (value[part].get<double>() > was[part].get<double>() + 1e-6) ++raised;
    }
  }
  EXPECT_GE(raised, 3) << "the card's records, its item's and the stat upgrade's: " << start_2["stats"].dump();
}

// A damaged file that was moved aside says "new profile" only when it was the slot's save: a damaged
// settings file or alternate leaves the saved profile to be read, and the summary says so.
TEST_F(HeadlessRunTest, TheDeveloperStagePlaysWithItsPanelOnlyWhenAsked) {
  if (!runner::DevToolsBuilt()) GTEST_SKIP() << "a build without the developer tools refuses --dev-stage";
  runner::Options dev = Short(1, "dev");
  dev.dev_stage = true;
  const std::vector<nlohmann::json> runs = RunInChild({dev, Short(1, "plain")});
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_TRUE(runs[0].is_object() && runs[1].is_object());
  EXPECT_TRUE(runs[0]["run"]["started"]) << runs[0]["notes"].dump();
  EXPECT_EQ(runs[0]["run"]["scene"], runner::kDevStageSceneName);
  EXPECT_TRUE(runs[0]["run"]["debug_panel"]) << "the developer stage carries the panel";
  EXPECT_NE(runs[1]["run"]["scene"], runner::kDevStageSceneName);
  EXPECT_FALSE(runs[1]["run"]["debug_panel"]) << "the stages the menu offers have no panel";
}

TEST_F(HeadlessRunTest, TheSummarySaysNewProfileOnlyWhenTheSaveItselfWasDamaged) {
  const nlohmann::json first = RunInChild(Short(3, "made"));
  ASSERT_TRUE(first.is_object());
  const std::string save = "profile_" + std::to_string(first["profile"]["slot"].get<int>()) + ".sav";
  struct Case {
    const char* damaged;
    bool loaded;
  };
  for (const Case& c : {Case{"settings.cfg", true}, Case{".alt", true}, Case{"", false}}) {
    const std::string name = std::string(c.damaged) == ".alt" ? save + ".alt" : *c.damaged ? c.damaged : save;
    SCOPED_TRACE(name);
    const std::string data = "data-" + name;
    std::filesystem::copy(dir_ + "/made", dir_ + "/" + data, std::filesystem::copy_options::recursive);
    std::ofstream(dir_ + "/" + data + "/" + name, std::ios::binary) << "not a save";
    const nlohmann::json s = RunInChild(Short(3, data));
    ASSERT_TRUE(s.is_object());
    EXPECT_TRUE(Has(s["files_moved_aside"], name)) << s["files_moved_aside"].dump();
    EXPECT_EQ(s["profile"]["loaded"], c.loaded);
    EXPECT_EQ(s["profile"]["runs_before"].get<int>() > 0, c.loaded) << s["profile"].dump();
  }
}

// Variant A's road between runs: the points a run earned are spent on the upgrade page before the
// next run, which starts with what was bought. The first run is long enough for its kills to earn an
// achievement's experience and with it a profile level: seed 17's scripted player kills the chase
// boss and clears the stage in about 34 s on the default weapon groups.
TEST_F(HeadlessRunTest, VariantABuysPermanentUpgradesBetweenTwoRuns) {
  runner::Options first = Short(17);
  first.minutes = 1.5;
  first.variant = 'A';
  first.variant_given = true;
  const std::vector<nlohmann::json> runs = RunInChild({first, Short(1)});
  ASSERT_EQ(runs.size(), 2u);
  const nlohmann::json& a = runs[0];
  const nlohmann::json& b = runs[1];
  ASSERT_TRUE(a.is_object() && b.is_object());
  ASSERT_EQ(a["profile"]["variant"], "A");
  const int earned = a["profile"]["level_points_after"];
  ASSERT_GT(earned, 0) << a["profile"].dump();
  EXPECT_TRUE(a["profile"]["upgrades_bought"].empty()) << "a new profile has nothing to spend before its first run";

  EXPECT_EQ(b["profile"]["level_points_before"], earned);
  const auto& bought = b["profile"]["upgrades_bought"];
  ASSERT_FALSE(bought.empty()) << b["menu_path"].dump() << b["notes"].dump();
  EXPECT_TRUE(Has(b["menu_path"], "open the upgrades")) << b["menu_path"].dump();
  EXPECT_LT(b["profile"]["level_points_at_run"].get<int>(), earned) << "the purchase took the points";
  // The page's first card is the maximum health: the next run's player has more of it.
  EXPECT_EQ(bought[0], 2);
  EXPECT_GT(b["run"]["max_health"].get<double>(), a["run"]["max_health"].get<double>());
}

// The chase level's survivor runs ahead of the chase boss along the corridor, out of its reach and
// off the lanes its rocks roll down, keeping it within its weapons' range: the boss, with a boss's
// health, dies before the player does, and its catches are not what kills the player. (A player who
// circles where the run began is caught within a minute.) Seeds 5 and 9 sprint along a side wall
// early in the chase, which once let the player out through it, off the floor, out of reach.
TEST_F(HeadlessRunTest, TheSurvivorOutrunsTheChaseBossUntilItsWeaponsKillIt) {
  for (const unsigned seed : {3u, 5u, 9u}) {
    SCOPED_TRACE(seed);
    runner::Options o = Short(seed, "chase" + std::to_string(seed));  // seeds whose boss falls within the limit
    o.minutes = 1.5;
    o.variant = 'A';
    o.variant_given = true;
    const nlohmann::json j = RunInChild(o);
    ASSERT_TRUE(j.is_object());
    const auto& run = j["run"];
    ASSERT_EQ(run["scene"], "boss_corridor_01");
    EXPECT_EQ(run["kills_by_kind"].value("8", 0), 1) << run.dump();
    EXPECT_LT(run["damage_taken_by_kind"].value("8", 0.0), run["max_health"].get<double>()) << run.dump();
  }
}

// Weapon 13's bomb comes down where the view meets the ground at its launch. Started with it in
// hand (the starting weapon built from its prefab in a copy of the content), the survivor drops its
// view to the feet of the enemy it aims at as a bomb is due, and its bombs hurt what they aim at.
TEST_F(HeadlessRunTest, TheSurvivorLobsTheBombsOfItsStartingWeaponAtTheEnemysFeet) {
  runner::Options o = Short(2, "lobbed");  // a seed whose player lives to the limit
  o.minutes = 1.0;
  o.content_dir = dir_ + "/content";
  std::filesystem::copy(PROJECT_CONTENT_DIR, o.content_dir, std::filesystem::copy_options::recursive);
  const std::string classes = o.content_dir + "/tables/weapon_classes.json";
  nlohmann::json table = nlohmann::json::parse(std::ifstream(classes));
  for (auto& pair : table["fields"]["second_map"]["pairs"])
    if (pair["key"] == 0) pair["value"]["asset"] = "prefabs/weapons/weapon_13";
  std::ofstream(classes) << table.dump();
  const nlohmann::json j = RunInChild(o);
  ASSERT_TRUE(j.is_object());
  const auto& weapons = j["run"]["weapons"];
  const auto lobbed = std::find_if(weapons.begin(), weapons.end(), [](const nlohmann::json& w) { return w["type"] == 13; });
  ASSERT_NE(lobbed, weapons.end()) << weapons.dump();
  EXPECT_GE((*lobbed)["kills"].get<int>(), 10) << weapons.dump();
}

// In the survival arena the survivor goes to the level's objectives between its kiting: it looks at
// each item of the hunt from within reach with interact held, which completes the hunt, and it takes
// the pickup beacon that shows at the first minute.
TEST_F(HeadlessRunTest, TheSurvivorFindsTheHuntItemsAndTakesThePickupBeacon) {
  runner::Options o = Short(2, "objectives");  // a seed whose player lives to the limit
  o.minutes = 1.5;
  const nlohmann::json j = RunInChild(o);
  ASSERT_TRUE(j.is_object());
  const auto& run = j["run"];
  ASSERT_EQ(run["scene"], "stage_01");
  const auto& world = run["world"];
  EXPECT_EQ(world["hunts_completed"], 1) << world.dump();
  EXPECT_GE(world["hunt_finds"].get<int>(), 3) << world.dump();
  EXPECT_GE(world["beacons_collected"].get<int>(), 1) << world.dump();
}

// The variant is switched with the menu's own button, and a new slot is made on the slot page.
TEST_F(HeadlessRunTest, TheVariantAndANewSlotArePickedInTheMenu) {
  runner::Options a = Short(1);
  a.variant = 'A';
  a.variant_given = true;
  const nlohmann::json j = RunInChild(a);
  ASSERT_TRUE(j.is_object());
  EXPECT_TRUE(Has(j["menu_path"], "switch to variant A")) << j["menu_path"].dump();
  EXPECT_TRUE(Has(j["menu_path"], "scene menu_a")) << j["menu_path"].dump();
  // A new variant-A profile has its first run pending: its play button is the first-run one.
  const auto& path = j["menu_path"];
  const auto in_a = std::find(path.begin(), path.end(), "scene menu_a");
  EXPECT_NE(std::find(in_a, path.end(), "play"), path.end()) << path.dump();
  EXPECT_EQ(j["profile"]["variant"], "A");
  EXPECT_EQ(j["run"]["scene"], "boss_corridor_01") << "variant A's first card plays its boss level";
  EXPECT_EQ(j["run"]["mode"], 3) << "with its mode's rules";

  // A new slot after a played one: the summary compares the new slot with itself, not with the
  // slot the first menu showed.
  runner::Options b = Short(1, "fresh");
  b.slot = -2;
  const std::vector<nlohmann::json> sessions = RunInChild({Short(1, "fresh"), b});
  const nlohmann::json& played = sessions[0];
  const nlohmann::json& n = sessions[1];
  ASSERT_TRUE(played.is_object() && n.is_object());
  ASSERT_TRUE(played["run"]["started"]);
  EXPECT_TRUE(Has(n["menu_path"], "new slot")) << n["menu_path"].dump();
  EXPECT_EQ(n["profile"]["variant"], "B");
  EXPECT_GE(n["profile"]["slot"].get<int>(), 2) << "past the slot the start-up made";
  EXPECT_NE(n["profile"]["slot"], played["profile"]["slot"]);
  EXPECT_FALSE(n["profile"]["loaded"]);
  EXPECT_EQ(n["profile"]["runs_before"], 0) << "the new slot had played no run";
  EXPECT_EQ(n["profile"]["play_time_before"], 0.0);
  EXPECT_EQ(n["profile"]["character_experience_before"], 0.0);
}

// A stage card is taken only when it can be played: a locked one is passed over for the first
// playable stage, and the summary says so.
TEST_F(HeadlessRunTest, ALockedStageIsPassedOverForThePlayableOne) {
  struct Case {
    int stage;
    const char* scene;
    bool noted;
  };
  for (const Case& c : {Case{2, "stage_02", false}, Case{4, "stage_01", true}}) {
    runner::Options o = Short(2, "stage" + std::to_string(c.stage));
    o.minutes = 0.05;
    o.stage = c.stage;
    const nlohmann::json j = RunInChild(o);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["run"]["scene"], c.scene) << j["menu_path"].dump();
    const std::string note = "stage " + std::to_string(c.stage) + " is not offered; the first stage is played";
    EXPECT_EQ(Has(j["notes"], note), c.noted) << j["notes"].dump();
  }
}

// The reckless player walks into the enemies and dies well before a three-minute limit; every
// level-up screen it answered counts once, however many clicks the screen took. The death is a lost
// run: the saved profile counts one more finished run and no cleared stage, as the next session in
// the folder finds it.
TEST_F(HeadlessRunTest, TheRecklessPlayerDiesEarlyAndEachLevelUpScreenCountsOnce) {
  // Seed 5 levels up before it dies (seed 3 walks past the first stage's consoles and outlives the
  // limit).
  runner::Options o = Short(5);
  o.minutes = 3;
  o.policy = "reckless";
  const std::vector<nlohmann::json> sessions = RunInChild({o, Short(5)});
  const nlohmann::json& j = sessions[0];
  ASSERT_TRUE(j.is_object());
  const auto& run = j["run"];
  EXPECT_EQ(run["end_reason"], "death") << run.dump();
  EXPECT_EQ(run["outcome"], "lost") << run.dump();
  const auto& profile = j["profile"];
  EXPECT_EQ(profile["runs_finished_after"].get<int>(), profile["runs_finished_before"].get<int>() + 1);
  EXPECT_EQ(profile["stages_cleared_after"], profile["stages_cleared_before"]);
  ASSERT_TRUE(sessions[1].is_object());
  EXPECT_EQ(sessions[1]["profile"]["runs_finished_before"], profile["runs_finished_after"]) << "as saved";
  EXPECT_EQ(sessions[1]["profile"]["stages_cleared_before"], profile["stages_cleared_after"]);
  EXPECT_LT(run["seconds"].get<double>(), 180.0);
  const int screens = run["level_up_screens"];
  EXPECT_EQ(static_cast<std::size_t>(screens), run["level_up_choices"].size());
  EXPECT_GE(screens, 1) << run.dump();
  EXPECT_LE(screens, run["level"].get<int>()) << run["level_up_choices"].dump();
}

// Every purchase the summary lists, at its price; they add up to what the shop took.
int ListedPurchases(const nlohmann::json& run) {
  int listed = 0;
  for (const auto& p : run["shop_purchases"]) {
    const std::string text = p;
    const auto at = text.rfind(" for ");
    EXPECT_NE(at, std::string::npos) << text;
    if (at != std::string::npos) listed += std::stoi(text.substr(at + 5));
  }
  return listed;
}

// A wave arena opens the run shop after each cleared wave. The survivor closes in on a wave's last
// enemies, so the waves end; it tries every offer once per visit and buys what its gold allows, then
// leaves the shop and the next wave comes. The fixture is a copy of the content where wave stage 9 is
// open to a new profile, and in one case a purse of 10 gold lies where the player starts (the wave
// arenas pay picked-up gold tenfold, on top of the gold the collected experience pays).
TEST_F(HeadlessRunTest, AWaveStageOpensTheShopAndThePlayerBuysWhatItsGoldAllows) {
  struct Case {
    const char* name;
    int purse;
  };
  for (const Case& c : {Case{"no gold", 0}, Case{"a purse", 10}}) {
    SCOPED_TRACE(c.name);
    // A seed whose experience pays for an offer before the second visit, with or without the purse.
    runner::Options o = Short(5, std::string("shop-") + std::to_string(c.purse));
    o.minutes = 0.5;
    o.stage = 9;
    o.content_dir = dir_ + "/content-" + std::to_string(c.purse);
    std::filesystem::copy(PROJECT_CONTENT_DIR, o.content_dir, std::filesystem::copy_options::recursive);
    auto edit = [&](const std::string& file, const auto& change) {
      const std::string path = o.content_dir + "/" + file;
      nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
      change(doc);
      std::ofstream(path) << doc.dump();
    };
    edit("tables/stages.json", [](nlohmann::json& doc) {
      for (auto& pair : doc["fields"]["map"]["pairs"])
        if (pair["key"] == 9) pair["value"]["unlock_id"] = 0;
    });
    if (c.purse > 0)
      edit("scenes/stage_09.json", [&](nlohmann::json& doc) {
        doc["objects"].push_back({{"name", "Purse"},
                                  {"prefab", "prefabs/pickups/gold"},
                                  {"transform", {{"position", {0, 0, 0}}}},
                                  {"components", {{{"type", "Pickup"}, {"fields", {{"value", c.purse}}}}}}});
      });
    const nlohmann::json j = RunInChild(o);
    ASSERT_TRUE(j.is_object());
    const auto& run = j["run"];
    const auto& path = j["menu_path"];
    EXPECT_EQ(run["scene"], "stage_09") << path.dump();
    // The shop was reached and left, and reached again after the next wave.
    EXPECT_GE(run["shop_visits"].get<int>(), 2) << path.dump();
    const auto shop = std::find(path.begin(), path.end(), "run shop");
    ASSERT_NE(shop, path.end()) << path.dump();
    EXPECT_NE(std::find(shop, path.end(), "close the run shop"), path.end()) << path.dump();
    EXPECT_EQ(run["pickups_collected"]["gold"], c.purse);
    EXPECT_GE(run["gold_earned"].get<int>(), 10 * c.purse + 1) << "experience pays gold as well";
    // Every loss of the purse is a purchase the summary lists at its price, and none goes past the gold.
    // (Some run items take gold on each hit taken: the purse's spending can exceed the shop's.)
    EXPECT_EQ(ListedPurchases(run), run["shop_gold_spent"].get<int>()) << run["shop_purchases"].dump();
    EXPECT_LE(run["shop_gold_spent"].get<int>(), run["gold_spent"].get<int>());
    EXPECT_LE(run["gold_spent"].get<int>(), run["gold_earned"].get<int>());
    EXPECT_FALSE(run["shop_purchases"].empty()) << path.dump();
  }
}

// A survival arena opens no shop between waves: its station does, for a player who walks to it with
// gold in the purse and uses it. What the shop took is what the summary lists (some run items take
// gold on each hit taken as well).
TEST_F(HeadlessRunTest, TheSurvivorWalksToTheShopStationAndBuysWithTheGoldItsExperiencePaid) {
  runner::Options o = Short(5, "station");  // a seed whose player lives past the first visit
  o.minutes = 1.5;
  const nlohmann::json j = RunInChild(o);
  ASSERT_TRUE(j.is_object());
  const auto& run = j["run"];
  EXPECT_EQ(run["scene"], "stage_01");
  EXPECT_GT(run["gold_earned"].get<int>(), 0) << run.dump();
  EXPECT_EQ(run["pickups_collected"]["gold"], 0) << "the gold came from experience, not from pickups";
  EXPECT_GE(run["shop_visits"].get<int>(), 1) << j["menu_path"].dump();
  EXPECT_FALSE(run["shop_purchases"].empty()) << j["menu_path"].dump();
  EXPECT_EQ(ListedPurchases(run), run["shop_gold_spent"].get<int>()) << run["shop_purchases"].dump();
  EXPECT_GT(run["shop_gold_spent"].get<int>(), 0);
  EXPECT_LE(run["shop_gold_spent"].get<int>(), run["gold_spent"].get<int>());
  EXPECT_LE(run["gold_spent"].get<int>(), run["gold_earned"].get<int>());

  // The time-limit pause lists the stat rows, after the purchases, with the player's own values.
  ASSERT_EQ(run["end_reason"], "time limit") << run.dump();
  const auto& rows = run["pause_stats"];
  ASSERT_GE(rows.size(), 20u) << rows.dump();
  const int max_health = static_cast<int>(std::floor(run["pause_max_health"].get<double>()));
  char damage[32];
  std::snprintf(damage, sizeof damage, "+%.1f", run["pause_damage"].get<double>() * 100);
  EXPECT_TRUE(Has(rows, "Max health <b>" + std::to_string(max_health) + "</b>")) << rows.dump();
  EXPECT_TRUE(Has(rows, std::string("Damage % <b>") + damage + "</b>")) << rows.dump();
}

// The digest folded every frame repeats with the same options, and another seed plays another game.
TEST_F(HeadlessRunTest, SameOptionsGiveTheSameDigestAndAnotherSeedAnother) {
  const nlohmann::json a = RunInChild(Short(5, "a"));
  const nlohmann::json b = RunInChild(Short(5, "b"));
  const nlohmann::json c = RunInChild(Short(6, "c"));
  ASSERT_TRUE(a.is_object() && b.is_object() && c.is_object());
  EXPECT_EQ(a["digest"].get<std::string>().size(), 16u);
  EXPECT_EQ(a["digest"], b["digest"]);
  EXPECT_EQ(a["frames"], b["frames"]);
  EXPECT_EQ(a["menu_path"], b["menu_path"]);
  EXPECT_EQ(a["run"], b["run"]);
  EXPECT_NE(a["digest"], c["digest"]);
}

// A session leaves nothing behind that changes the next one in the same process: sessions played
// one after the other, each from a fresh folder, play and report the same game as the session played
// first in a process of its own. Two short sessions; then whole runs to the player's death, two of
// variant A with one of variant B between, and that one against variant B played alone (a finished
// session once left the start-up's scene request set, so the next one skipped the intro); last, a
// chase won by the boss's death, and variant B after it.
TEST_F(HeadlessRunTest, ASecondSessionInTheSameProcessRepeatsTheFirst) {
  auto whole = [this](char variant, const std::string& data, const std::string& policy = "reckless") {
    runner::Options o = Short(1, data);
    o.minutes = 0;
    o.policy = policy;
    o.variant = variant;
    o.variant_given = true;
    return o;
  };
  // The last two: a chase whose boss dies, which clears the corridor's field, and variant B after it.
  std::vector<nlohmann::json> s = RunInChild({Short(5, "first"), Short(5, "second"), whole('A', "a1"),
                                              whole('B', "b1"), whole('A', "a2"), whole('A', "a3", "survivor"),
                                              whole('B', "b2")});
  const nlohmann::json b_alone = RunInChild(whole('B', "b_alone"));
  s.push_back(b_alone);
  for (nlohmann::json& j : s) {
    ASSERT_TRUE(j.is_object());
    j.erase("wall_seconds");
    j.erase("data_dir");
  }
  ASSERT_EQ(s[2]["run"]["end_reason"], "death");
  ASSERT_EQ(s[3]["run"]["end_reason"], "death");
  // The digest, and everything else too: the files written, the play time saved, the damage totals.
  EXPECT_EQ(s[0]["digest"], s[1]["digest"]);
  EXPECT_EQ(s[0], s[1]) << s[0].dump() << "\n" << s[1].dump();
  EXPECT_EQ(s[2]["digest"], s[4]["digest"]);
  EXPECT_EQ(s[2], s[4]) << s[2].dump() << "\n" << s[4].dump();
  EXPECT_EQ(s[3]["digest"], s[7]["digest"]);
  EXPECT_EQ(s[3], s[7]) << s[3].dump() << "\n" << s[7].dump();
  ASSERT_EQ(s[5]["run"]["kills_by_kind"].value("8", 0), 1) << "the chase boss died";
  EXPECT_EQ(s[6], s[7]) << s[6].dump() << "\n" << s[7].dump();
}

}  // namespace
