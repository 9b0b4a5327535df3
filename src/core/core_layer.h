#pragma once
// Every layer of the game (src/layers.txt) is one library with one registration call. A program
// calls RegisterGame() (src/menus/menus_layer.h), which calls each layer's in order: the call makes
// the program link the layer, whose content types register as it loads, installs the layer's
// hooks (src/core/game_hooks.h) and adds the reset of the layer's process-wide values
// (src/core/process_state.h). Calling again does nothing.
namespace game {

void RegisterCoreLayer();

}  // namespace game
