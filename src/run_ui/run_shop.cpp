#include "src/run_ui/run_shop.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/run_item_table.h"
#include "src/run/run_modifiers.h"

namespace game {

const engine::FieldTable<RunShop> RunShop::fields{{"shopPanel", &RunShop::shopPanel}, {"shopKind", &RunShop::shopKind}};
ENGINE_COMPONENT(RunShop);

void RunShop::GrantItem(int item_id, int /*slot*/, bool /*external*/, bool skip_modifiers) {
  if (item_id == 0 || skip_modifiers) return;
  const RunItemDataTable* table = GameState::run_item_table.get();
  if (table == nullptr) return;
  for (const ModifierRecord& record : table->Get(static_cast<RunItemId>(item_id)).modifiers) {
    RunModifiers::AddModifier(record);
  }
}

}  // namespace game
