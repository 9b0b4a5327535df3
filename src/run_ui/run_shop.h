#pragma once
// The in-run shop: four offers bought with gold and the loadout grid of the weapons held. Declared
// with the members the player's frame uses; the shop's own working joins with its concern.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class RunShop : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> shopPanel;  // shown by the opener, hidden when the shop closes
  bool modAutoBuy = false;                    // run modifier 26: the shop buys for the player unseen
  // --- Read by the player's level-up queue ---
  bool chainedOpen = false;  // opened by a shop pickup: the player's next continuation only clears it

  static const engine::FieldTable<RunShop> fields;
};

}  // namespace game
