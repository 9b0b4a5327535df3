#pragma once
// One character item of the loadout page (the selection panel makes one per item); the pause menu
// shows the run's three loadout items with it, so it lives beside the HUD. The counts are brought
// up to date by the upgrade card tree; picking, counting and tooltips are not built yet.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class LoadoutItemEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> count_text;
  engine::Ref<engine::GameObject> all_equipped_overlay;
  int owned = 0;      // run time
  int available = 0;  // run time
  int item_id = 0;    // run time: the character item shown
  // The pause menu's look of an entry: hidden highlight, marker shown for a filled slot.
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::GameObject> marker;

  // The item's key and icon (no icon for an empty slot).
  void SetEntry(int item);

  static const engine::FieldTable<LoadoutItemEntry> fields;
};

}  // namespace game
