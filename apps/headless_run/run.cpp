#include "apps/headless_run/run.h"

#include <unistd.h>

#include <cinttypes>
#include <cmath>
#include <filesystem>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "src/core/game_manager.h"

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

  engine::Runtime runtime(ro);
  runtime.Boot(kFirstScene);
  summary.scene = engine::SceneManager::GetActiveScene().name();
  if (progress != nullptr && !options.json) std::fprintf(progress, "%s\n", game::GameManager::LoadedContentLine().c_str());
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
  if (!runtime.quit_requested()) runtime.Quit();
  return 0;
}

std::string FormatSummary(const Summary& s, bool json) {
  if (json) {
    nlohmann::json j = {{"frames", s.frames},       {"game_seconds", std::round(s.game_seconds * 1000.0) / 1000.0},
                        {"seed", s.seed},           {"variant", std::string(1, s.variant)},
                        {"data_dir", s.data_dir},   {"quit_early", s.quit_early},
                        {"scene", s.scene}};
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
  return buf;
}

}  // namespace runner
