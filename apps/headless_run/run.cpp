#include "apps/headless_run/run.h"

#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/steam/steam.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/menus/menus_layer.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/save_files.h"
#include "src/profile/startup.h"

namespace runner {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scene the engine boots into (content/scenes/boot.json).
constexpr const char* kFirstScene = "boot";

}  // namespace

int Run(const Options& options, Summary& summary, std::string& error, std::FILE* progress) {
  engine::RuntimeOptions ro;
  ro.content_dir = PROJECT_CONTENT_DIR;
  ro.data_folder = options.data_dir.empty() ? DefaultDataDir() : options.data_dir;
  ro.seed = options.seed;
  ro.version = PROJECT_VERSION;
  std::error_code ec;
  std::filesystem::create_directories(ro.data_folder, ec);
  if (ec) {
    error = "cannot create the data folder " + ro.data_folder + ": " + ec.message();
    return 1;
  }
  summary = Summary{};
  summary.seed = options.seed;
  summary.variant = options.variant;
  summary.data_dir = ro.data_folder;

  platform::steam::testing::SetInitFails(options.no_steam);
  game::LaunchOptions::variant =
      options.variant_given ? std::optional<int>(options.variant == 'A' ? 0 : 1) : std::nullopt;
  // The files there before the start-up touches the folder: the slot played held a profile if its
  // save file is among them (the slot is only known once the settings are read).
  std::set<std::string> files_before;
  for (const auto& f : std::filesystem::directory_iterator(ro.data_folder, ec))
    files_before.insert(f.path().filename().string());
  game::RegisterGame();
  engine::Runtime runtime(ro);
  runtime.Boot(kFirstScene);
  summary.scene = engine::SceneManager::GetActiveScene().name();
  if (progress != nullptr && !options.json) std::fprintf(progress, "%s\n", game::GameManager::LoadedContentLine().c_str());
  // What the loaded profile already had, so the summary lists only what this run granted.
  const game::BoolArray unlocks_before = game::GameState::stats.arena.content_unlocked;
  const game::BoolArray achievements_before = game::GameState::achievements_unlocked;
  const long long total = std::llround(options.minutes * 60.0 * 60.0);
  const bool show_progress = progress != nullptr && isatty(fileno(progress));
  for (long long frame = 0; frame < total && !runtime.quit_requested(); ++frame) {
    runtime.Step(kFrame);
    ++summary.frames;
    if (show_progress && summary.frames % 60 == 0) {
      std::fprintf(progress, "\r%6.1f / %.1f s game time", engine::Time::time(), options.minutes * 60.0);
      std::fflush(progress);
    }
  }
  if (show_progress) std::fputs("\r\033[K", progress);
  summary.quit_early = runtime.quit_requested();
  summary.game_seconds = engine::Time::time();
  if (!runtime.quit_requested()) runtime.Quit();  // quitting saves the profile
  summary.slot = game::GameState::settings.current_slot;
  summary.profile_play_time = game::GameState::stats.total_play_time;
  summary.profile_variant = game::GameState::stats.game_variant == 0 ? 'A' : 'B';
  const std::string slot_file =
      std::filesystem::path(game::SaveFiles::Names(game::SaveFileKind::Save, summary.slot).main).filename().string();
  summary.profile_loaded = files_before.count(slot_file) > 0 && game::SaveFiles::moved_aside_files().empty();
  const auto& unlocks = game::GameState::stats.arena.content_unlocked;
  for (std::size_t id = 1; id < unlocks.size(); ++id)
    if (unlocks[id] && (id >= unlocks_before.size() || !unlocks_before[id])) summary.unlocks_granted.push_back(std::to_string(id));
  const auto& achievements = game::GameState::achievements_unlocked;
  for (std::size_t i = 0; i < achievements.size(); ++i)
    if (achievements[i] && (i >= achievements_before.size() || !achievements_before[i]))
      summary.achievements_granted.emplace_back(
          game::AchievementRegistry::MemberName(game::AchievementRegistry::GetAchievementAt(static_cast<int>(i))));
  for (const auto& p : game::SaveFiles::written_files())
    summary.files_written.push_back(std::filesystem::path(p).filename().string());
  for (const auto& p : game::SaveFiles::moved_aside_files())
    summary.files_moved_aside.push_back(std::filesystem::path(p).filename().string());
  return 0;
}

std::string FormatSummary(const Summary& s, bool json) {
  if (json) {
    nlohmann::json j = {{"frames", s.frames},       {"game_seconds", std::round(s.game_seconds * 1000.0) / 1000.0},
                        {"seed", s.seed},           {"variant", std::string(1, s.variant)},
                        {"data_dir", s.data_dir},   {"quit_early", s.quit_early},
                        {"scene", s.scene},         {"slot", s.slot},
                        {"profile_variant", std::string(1, s.profile_variant)},
                        {"profile_loaded", s.profile_loaded}, {"profile_play_time", s.profile_play_time}, {"files_written", s.files_written},
                        {"files_moved_aside", s.files_moved_aside}, {"unlocks_granted", s.unlocks_granted},
                        {"achievements_granted", s.achievements_granted}};
    return j.dump() + "\n";
  }
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "headless-run summary\n"
                "  variant       %c\n"
                "  seed          %u\n"
                "  frames        %lld\n"
                "  game time     %.2f s\n"
                "  first scene   %s\n"
                "  data folder   %s\n%s",
                s.variant, s.seed, s.frames, s.game_seconds, s.scene.c_str(), s.data_dir.c_str(),
                s.quit_early ? "  ended early: the game quit\n" : "");
  std::string out = buf;
  auto join = [](const std::vector<std::string>& v) {
    std::string r;
    for (const auto& x : v) r += (r.empty() ? "" : ", ") + x;
    return r.empty() ? std::string("none") : r;
  };
  out += "  save slot     " + std::to_string(s.slot) + " (variant " + std::string(1, s.profile_variant) + ", " +
         (s.profile_loaded ? "loaded" : "new profile") + ", play time " +
         std::to_string(static_cast<int>(s.profile_play_time)) + " s)\n";
  out += "  files written " + join(s.files_written) + "\n";
  if (!s.files_moved_aside.empty()) out += "  damaged, kept aside " + join(s.files_moved_aside) + "\n";
  out += "  unlocks       " + join(s.unlocks_granted) + "\n";
  out += "  achievements  " + join(s.achievements_granted) + "\n";
  return out;
}

}  // namespace runner
