#pragma once
// The run shop. Only the members that earlier code uses are here so far; the shop's offers,
// prices, re-rolls and loadout grid join this class.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class RunShop : public engine::Behaviour {
 public:
  int shopKind = 0;  // 0 standard, 1 free choice, 2 station
  int discountsUsed = 0;
  int rerollsTotal = 0;

  // The one path by which pickups, run effects and debug tools give a run item: its modifier
  // records join the run unless skip_modifiers.
  void GrantItem(int item_id, int slot, bool external, bool skip_modifiers);
  // Redraws the HUD's row of run-item icons.
  void RefreshRunItemIcons() {}

  static const engine::FieldTable<RunShop> fields;
};

}  // namespace game
