#pragma once
// One cell of a loadout grid (run shop, pause menu). The cell holds no weapon: every action reads
// the player's weapon arrays at the moment of the call. Its data, the two weapon actions of the
// grid (merging two equal copies, removing the weapon) and hiding the grid's tooltips are here; the
// cell's pointer tooltips join this class.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace game {

class LoadoutSlotCell : public engine::Behaviour {
 public:
  int group = 0;  // weapon group 0..4
  int weapon_id = 0;
  int slot = 0;
  bool selectable = false;  // the slot holds a weapon
  engine::Ref<engine::GameObject> lock_overlay;  // shown while the slot is locked
  engine::Ref<engine::Image> frame_image;
  engine::Ref<engine::Image> highlight_image;
  int threshold_index = 0;
  bool marked = false;  // set by the run shop when a purchase found no held weapon of this cell's kind

  bool IsUnlocked() const { return !lock_overlay || !lock_overlay->active_self(); }

  // Joins this slot's weapon with another held copy of the same weapon and level into one weapon of
  // the next level; the refusal sound when there is no such copy, nothing at the top level.
  void LevelUp();
  // Removes the weapon in (group, slot) through the player, refunding part of its price unless
  // no_refund; the refusal sound when nothing could be removed.
  void RemoveWeapon(int group_index, int slot_index, bool no_refund);
  // Hides the shop's tooltips and details while the shop is shown, and the pause menu's tooltips
  // while its loadout is shown.
  void HideTooltips();

  static const engine::FieldTable<LoadoutSlotCell> fields;
};

}  // namespace game
