#pragma once
// The in-run shop: four offers bought with gold and the loadout grid of the weapons held. Only the
// members that the player's frame and the HUD use are here so far; the shop's offers, prices,
// re-rolls and loadout grid join this class with its own concern.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class RunShop : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> shopPanel;  // shown by the opener, hidden when the shop closes
  bool modAutoBuy = false;                    // run modifier 26: the shop buys for the player unseen
  int shopKind = 0;                           // 0 standard, 1 free choice, 2 station
  int discountsUsed = 0;
  int rerollsTotal = 0;

  // The one path by which pickups, run effects and debug tools give a run item: its modifier
  // records join the run unless skip_modifiers.
  void GrantItem(int item_id, int slot, bool external, bool skip_modifiers);
  // Redraws the HUD's row of run-item icons.
  void RefreshRunItemIcons() {}
  // --- Read by the player's level-up queue ---
  bool chainedOpen = false;  // opened by a shop pickup: the player's next continuation only clears it

  static const engine::FieldTable<RunShop> fields;
};

}  // namespace game
