#pragma once
// Whether the fixed developer keys of level objects act (the layout key of the decor scatterers,
// the spinner's step keys): only while a developer panel is live. Only a developer build can load
// one, and no scene of the game holds one, so a player's build and a default run never act on them.
#include "src/core/game_state.h"

namespace game {

inline bool DeveloperKeysLive() { return GameState::debug_switches != nullptr; }

}  // namespace game
