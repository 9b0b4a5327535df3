#pragma once
// The detail sub-panel of the loadout page: the picked character item's name, description (its
// card's, when a card of the shown tree grants it) and icon, with the equip and unequip buttons.
// The loadout is GameState.selected_items, three character-item keys (0 = an empty slot).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/hud/loadout_item_entry.h"

namespace game {

class LoadoutItemDetail : public engine::Behaviour {
 public:
  static constexpr const char* kLoadoutSound = "loadout_equip";

  int item_id = 0;  // run time: the item shown
  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Selectable> equip_button;
  engine::Ref<engine::Selectable> unequip_button;
  engine::Ref<LoadoutItemEntry> entry;  // run time

  void Show(engine::Ref<LoadoutItemEntry> shown);
  // Equip while a copy is left and a slot is empty; unequip while a copy is equipped. A button is
  // shown only while it can be used.
  void RefreshButtons();
  // Puts the shown item into the first empty slot (nothing when all three are taken).
  void OnEquip();
  // Takes the shown item out of the loadout (the later slots move forward).
  void OnUnequip();
  static bool HasEmptySlot();

  // An entry picked: the first pick shows its item; picking the shown item again equips it when it
  // can only be equipped, and takes it off when a copy is equipped.
  void Pick(engine::Ref<LoadoutItemEntry> picked);
  // A gamepad's submit on an entry: equip when only that is possible, else unequip.
  void Submit();

  static const engine::FieldTable<LoadoutItemDetail> fields;
  static const engine::MessageTable<LoadoutItemDetail> messages;
};

}  // namespace game
