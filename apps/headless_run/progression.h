#pragma once
// Variant B's progression between runs as the summary tells it: the played character's currency and
// points and the profile's upgrade points, and what a run starts with of the menu's purchases (the
// levelled cards of the character's tree, the loadout, the stat upgrades) with the run's stored
// values of the stats those raise.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace runner {

struct ProgressionMark {
  int character = -1;  // the selected character; -1 without its progress row
  int currency = 0;
  int points = 0;
  int upgrade_points = 0;
};

struct RunStartMark {
  bool taken = false;
  std::vector<std::string> cards;          // "card id:level"
  std::vector<int> loadout;                // character items equipped
  std::vector<std::string> stat_upgrades;  // "upgrade index:level"
  // Stat key -> flat and percent summed over the run's stored records, for every stat the tree, the
  // loadout and the stat upgrades could raise (bought or not); in key order, each key once.
  std::vector<std::pair<int, std::array<double, 2>>> stats;
};

ProgressionMark MarkProgression();
// Room in `mark`, made before the run, for what MarkRunStart writes into it.
void ReserveRunStart(RunStartMark& mark);
// In a run whose modifiers are set up: `mark` is written over in place.
void MarkRunStart(RunStartMark& mark);

// The profile's part ("character_currency_before" ...) and the run's ("start").
void AddProgressionJson(nlohmann::json& profile, const ProgressionMark& before, const ProgressionMark& after);
nlohmann::json RunStartJson(const RunStartMark& mark);
std::string ProgressionText(const ProgressionMark& before, const ProgressionMark& after);
std::string RunStartText(const RunStartMark& mark);

}  // namespace runner
