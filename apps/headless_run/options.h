#pragma once
#include <optional>
#include <string>
#include <vector>

namespace runner {

// What the headless runner was asked to do.
struct Options {
  char variant = 'B';           // A or B; B is the default for new profiles
  bool variant_given = false;   // --variant was passed: the run plays that variant's save slot
  int stage = -1;               // -1: the profile's own choice
  int character = -1;           // -1: the profile's own choice
  unsigned seed = 1;
  double minutes = 2.0;         // run length in game minutes
  std::string data_dir;         // empty: the default data folder
  bool no_steam = false;
  bool json = false;
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// $XDG_DATA_HOME/headless-roguelite, else ~/.local/share/headless-roguelite.
std::string DefaultDataDir();

}  // namespace runner
