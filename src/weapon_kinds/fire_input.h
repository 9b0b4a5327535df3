#pragma once
// The player's fire input as the held-fire kinds read it: their second firing flag.
namespace game::fire_input {

// True while the player of the run holds the fire input; false without a player.
bool Held();

}  // namespace game::fire_input
