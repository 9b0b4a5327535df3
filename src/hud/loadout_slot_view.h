#pragma once
// What the HUD's pause loadout writes and reads of one cell of its loadout grid: the slot the cell
// stands for and whether it is open. The cell's hover and its weapon actions (src/run_ui/
// loadout_slot_cell.h) sit with the run shop, above the HUD.
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class LoadoutSlotView : public engine::Behaviour {
 public:
  int group = 0;  // weapon group of the row, 0..4
  int weapon_id = 0;
  int slot = 0;
  bool selectable = false;  // the slot holds a weapon that can be selected
  engine::Ref<engine::GameObject> lock_overlay;  // shown while the slot is locked

  // Whether the slot is open (no lock shown).
  bool IsUnlocked() const { return !lock_overlay || !lock_overlay->active_self(); }
};

}  // namespace game
