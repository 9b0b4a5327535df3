#pragma once
// The headless run: boot the runtime, let the seeded player go through the menus and play a run,
// come back, save and quit, and report what happened.
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "apps/headless_run/options.h"
#include "apps/headless_run/policy.h"
#include "apps/headless_run/progression.h"

namespace runner {

// A weapon held at the end of the run.
struct HeldWeapon {
  int type_id = 0;
  int level = 0;
  int group = 0;
  double damage = 0;
  std::string_view kind;  // the class that plays it: the type registry's name, which the program keeps
  int kills = 0;     // the run's kills by its weapon type
};

// What a run did, for the summary. Counts the game does not keep are marked untracked rather than
// guessed.
struct Summary {
  // The session.
  long long frames = 0;
  double game_seconds = 0;  // scaled time at the end
  double wall_seconds = 0;
  unsigned seed = 0;
  std::string policy;
  std::string data_dir;
  std::string digest;       // the state digest folded every frame
  bool quit_early = false;  // the game quit before the player asked
  bool quit_by_menu = false;  // the session ended with the menu's quit button
  // The profile.
  int slot = 0;
  char profile_variant = 'B';
  bool profile_loaded = false;  // an existing profile was loaded (not created)
  float profile_play_time = 0;  // seconds over every run of this slot, at the end
  float profile_play_time_before = 0;
  int profile_level_before = 0, profile_level_after = 0;
  double profile_experience_before = 0, profile_experience_after = 0;
  // Variant B credits a run's score to the played character's row, not to the profile.
  int character = -1;  // the row played, -1 when none
  double character_experience_before = 0, character_experience_after = 0;
  int level_points_before = 0, level_points_after = 0;
  // Variant B: the character's currency and points and the upgrade points, as the first menu showed
  // them and at the end.
  ProgressionMark progression_before, progression_after;
  int level_points_at_run = -1;  // when the run's clock started; -1 without a run
  std::vector<int> weapon_kills_at_run;  // the profile's kills by weapon type when the run's clock started
  int runs_before = 0;  // runs the profile had started before this session
  // The profile's lifetime counts of runs finished (lost) and of stages cleared.
  int runs_finished_before = 0, runs_finished_after = 0;
  int stages_cleared_before = 0, stages_cleared_after = 0;
  std::vector<std::string> unlocks_granted;
  std::vector<std::string> achievements_granted;
  std::vector<int> collection_entries;  // collection entries discovered during the session
  std::vector<std::string> files_written;
  std::vector<std::string> files_moved_aside;
  // The run.
  PlayLog play;
  bool debug_panel = false;  // the run's scene carried the developer panel
  std::string end_reason;  // death, stage end, time limit, not started, unfinished
  // How the game booked the run: lost, stage cleared (and whether the run goes on), ended from the
  // pause menu; empty while its results are not given.
  std::string outcome;
  int mode = 0;                // the scene's game mode, as its game manager plays it
  float mode_progress = 0;     // the mode's progress in percent, read as the run is followed
  int starting_weapon = -1;  // the weapon the run started with, as the player has it
  float max_health = 0;      // the player's maximum health when the run's clock started
  double run_seconds = 0;  // the run's own clock
  int level = 0;
  float health = 0;
  int kills = 0;
  std::map<int, int> kills_by_kind;  // enemy kind -> kills, from the profile's tally
  bool kills_by_kind_tracked = false;
  // What the levels' world objects did in the session, by name: beacons spawned, collected and
  // expired, hunt finds and hunts completed, seals lit, beacons delivered, and the enemies each
  // level spawner class brought out.
  std::vector<std::pair<std::string, int>> world;
  double damage_dealt = 0;
  double damage_taken = 0;
  std::map<int, double> damage_taken_by_kind;  // enemy kind -> damage of the hits, shots and zones it dealt
  // What no enemy kind dealt: the level's own hazard strike and boxes, self-inflicted damage.
  double UncreditedDamage() const;
  double ally_damage = 0;                      // dealt by the player's allied units
  // The level objects: damage the hazard boxes dealt the player, the machines used (shrines and
  // checkpoints) and the tokens collected (of every slot: the settings file keeps them).
  double hazard_box_damage = 0;
  std::map<std::string, double> damage_taken_by_hazard;  // hazard class -> damage it dealt the player
  // Level object class -> the enemies' health it took and the enemies it killed.
  std::map<std::string, std::pair<double, int>> enemy_damage_by_object;
  int machines_used = 0;
  int tokens_collected = 0;
  int gold_earned = 0;     // every gain of the purse (pickups, effects, refunds)
  int gold_spent = 0;      // every loss of the purse (purchases, re-rolls, penalties)
  int gold_picked_up = 0;  // gold pickups collected
  int chests_opened = 0;
  int health_pickups = 0;
  std::vector<HeldWeapon> weapons;
  std::vector<int> items;  // run items held at the end, one entry per copy
  int peak_enemies = 0;
  RunStartMark run_start;  // what the run started with of the menu's purchases
};

// The runner's exit statuses, for scripts to tell what a session did.
enum ExitStatus : int {
  kPlayed = 0,          // played as asked: the run ended by death, by its stage's end or at the time limit
  kBadSetup = 2,        // a bad option, or a data folder that cannot be made
  kBrokenContent = 3,   // the content does not load; nothing was played or written
  kRunNotReached = 4,   // the menus could not be passed, or the frame limit came before the run began
};

// Runs the whole session; a progress line goes to `progress` when it is a terminal. Returns an
// ExitStatus; for any other than kPlayed the reason is in `error`, and for kBadSetup and
// kBrokenContent the summary is not filled.
int Run(const Options& options, Summary& summary, std::string& error, std::FILE* progress);
// The summary as text lines, or as one JSON document.
std::string FormatSummary(const Summary& summary, bool json);
// The session as the program runs it: the summary to `out` when there is one, the reason of any
// other end than kPlayed to `err`. Returns the ExitStatus.
int RunSession(const Options& options, std::FILE* out, std::FILE* err);

}  // namespace runner
