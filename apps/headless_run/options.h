#pragma once
#include <optional>
#include <string>
#include <vector>

namespace runner {

// What the headless runner was asked to do.
struct Options {
  char variant = 'B';           // A or B
  bool variant_given = false;   // --variant was passed: the player switches to it in the menu
  int slot = -1;                // -1: the slot in use; -2: a new slot; N: that slot
  int stage = -1;               // -1: the first stage offered
  int character = -1;           // -1: the menu's choice
  unsigned seed = 1;
  std::string policy = "survivor";  // survivor or reckless
  double minutes = 0;           // game-time limit of the run; 0: play it to its end
  std::string data_dir;         // empty: the default data folder
  std::string content_dir;      // empty: the project's content folder (tests play altered copies)
  bool no_steam = false;
  bool json = false;
  bool help = false;
  bool dev_stage = false;       // --dev-stage: the run plays the developer stage (developer builds only)
};

// The developer stage and its debug panel: only a build with the developer tools plays them.
inline constexpr const char* kDevStageSceneName = "dev_stage_01";
// Whether this build carries the developer tools (PROJECT_DEV_TOOLS).
bool DevToolsBuilt();

// A run without a limit still stops after this much game time, in case nothing ends it.
inline constexpr double kSafetyMinutes = 40.0;

// Parses argv; on a bad option returns nullopt and sets `error`. `dev_tools` says whether the
// build can play the developer stage.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error,
                                    bool dev_tools = DevToolsBuilt());
std::string UsageText();
// $XDG_DATA_HOME/headless-roguelite, else ~/.local/share/headless-roguelite.
std::string DefaultDataDir();

}  // namespace runner
