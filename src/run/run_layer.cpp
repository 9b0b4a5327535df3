#include "src/run/run_layer.h"

#include "src/core/process_state.h"
#include "src/profile/profile_layer.h"
#include "src/run/character_stats.h"
#include "src/run/item_effects.h"
#include "src/run/run_modifiers.h"
#include "src/run/stat_reader.h"

namespace game {

namespace {

// The modifier store, the character block and item grant that a run leaves behind (the next runtime
// starts with no character loaded), and the stat reader's snapshot and source, which the layer that
// owns the player installs again.
void ResetRunLayer() {
  RunModifiers::ResetStatics();
  CharacterStats::active = CharacterStatBlock{};
  GrantItemEffect::item_93_granted = false;
  StatReader::source = nullptr;
  StatReader::snapshot.clear();
}

}  // namespace

void RegisterRunLayer() {
  RegisterProfileLayer();
  AddProcessReset(&ResetRunLayer);
}

}  // namespace game
