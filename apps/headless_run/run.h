#pragma once
// The headless run: start the runtime, load the first scene, step frames, report.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/headless_run/options.h"

namespace runner {

// What a run did, for the summary.
struct Summary {
  long long frames = 0;
  double game_seconds = 0;  // scaled time at the end
  unsigned seed = 0;
  char variant = 'B';
  std::string data_dir;
  std::string scene;        // the active scene at the start
  bool quit_early = false;  // the game asked to quit before the time was up
  int slot = 0;             // the profile's save slot
  char profile_variant = 'B';
  float profile_play_time = 0;            // seconds over every run of this slot
  bool profile_loaded = false;            // an existing profile was loaded (not created)
  std::vector<std::string> files_written;  // names in the data folder
  std::vector<std::string> files_moved_aside;
  std::vector<std::string> unlocks_granted;       // unlock ids granted during the run
  std::vector<std::string> achievements_granted;  // achievement names granted during the run
};

// Runs the whole session; progress goes to `progress` when it is a terminal. Returns 0, or 1 when the
// data folder cannot be made (the reason in `error`).
int Run(const Options& options, Summary& summary, std::string& error, std::FILE* progress);
// The summary as text lines, or as one JSON object.
std::string FormatSummary(const Summary& summary, bool json);

}  // namespace runner
