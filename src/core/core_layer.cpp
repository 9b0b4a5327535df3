#include "src/core/core_layer.h"

#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/process_state.h"

namespace game {

namespace {

// The central state, the text tables and the hooks, which the layers above install again after this.
void ResetCoreLayer() {
  GameState::Reset();
  Localization::ResetStatics();
  GameHooks::ResetStatics();
}

}  // namespace

// The core installs no hooks; its content types register as the library loads.
void RegisterCoreLayer() { AddProcessReset(&ResetCoreLayer); }

}  // namespace game
