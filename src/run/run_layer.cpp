#include "src/run/run_layer.h"

#include "src/core/process_state.h"
#include "src/profile/profile_layer.h"
#include "src/run/character_stats.h"
#include "src/run/item_effects.h"
#include "src/run/run_modifiers.h"

namespace game {

namespace {

// The modifier store, and the character block and item grant that a run leaves behind: the next
// runtime starts with no character loaded.
void ResetRunLayer() {
  RunModifiers::ResetStatics();
  CharacterStats::active = CharacterStatBlock{};
  GrantItemEffect::item_93_granted = false;
}

}  // namespace

void RegisterRunLayer() {
  RegisterProfileLayer();
  AddProcessReset(&ResetRunLayer);
}

}  // namespace game
