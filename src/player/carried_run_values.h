#pragma once
// The numbers a stage hands on to the next stage of the same run, each at its place in
// RunStats::carried_values. The end of a stage writes them and the next stage's start-up reads them
// back through the one table in carried_run_values.cpp, so the two sides cannot disagree on a place.
#include <array>

namespace game {

class PlayerController;

// A run goes on into its next stage while the carry-over key is in force with a positive value: an
// item that takes the key away (a negative record) leaves the run a single stage.
bool RunCarriesAcrossStages();

// The player's values (and its run shop's counters) into their places.
void WriteCarriedValues(const PlayerController& player, std::array<double, 13>& values);
// The values back into the player and its run shop; a shop counter never reads below its start.
void ReadCarriedValues(PlayerController& player, const std::array<double, 13>& values);

}  // namespace game
