#pragma once
// The detail sub-panel of the loadout page with the equip and unequip buttons. So far it holds only
// what the selection panel calls and reads; equipping is not built yet.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/hud/loadout_item_entry.h"

namespace game {

class LoadoutItemDetail : public engine::Behaviour {
 public:
  int item_id = 0;  // run time: the item shown
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Selectable> equip_button;
  engine::Ref<engine::Selectable> unequip_button;
  engine::Ref<LoadoutItemEntry> entry;  // run time

  void Show(engine::Ref<LoadoutItemEntry> shown);
  // Takes the shown item out of the loadout (the later slots move forward).
  void OnUnequip();

  static const engine::FieldTable<LoadoutItemDetail> fields;
};

}  // namespace game
