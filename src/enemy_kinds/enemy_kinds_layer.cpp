#include "src/enemy_kinds/enemy_kinds_layer.h"

#include "src/core/process_state.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/player/play_layer.h"

namespace game {

namespace {

// The enemy kinds' statics: the allies' damage counts one session's runs, as the player's totals do.
void ResetEnemyKindsLayer() { AlliedUnit::damage_dealt_total = 0.0; }

}  // namespace

void RegisterEnemyKindsLayer() {
  RegisterPlayLayer();
  AddProcessReset(&ResetEnemyKindsLayer);
}

}  // namespace game
