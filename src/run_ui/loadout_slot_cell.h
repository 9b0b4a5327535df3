#pragma once
// One cell of a loadout grid (run shop, pause menu). Only the data that callers use is here so far.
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

  bool IsUnlocked() const { return !lock_overlay || !lock_overlay->active_self(); }

  static const engine::FieldTable<LoadoutSlotCell> fields;
};

}  // namespace game
