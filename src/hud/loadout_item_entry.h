#pragma once
// One character item of the loadout page (the selection panel makes one per item) with its owned
// and available counts, which the upgrade card tree brings up to date. Picking an entry shows the
// item in the page's detail and, picked again, equips or takes it off; the pause menu shows the
// run's three loadout items with it and explains them in its tooltip, so it lives beside the HUD.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace game {

class LoadoutItemEntry : public engine::Behaviour,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::ISubmitHandler {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> count_text;  // shows `available`
  engine::Ref<engine::GameObject> all_equipped_overlay;  // shown when nothing is left to equip
  int owned = 0;      // run time: 1 when the card that grants the item has a level
  int available = 0;  // run time: owned minus the loadout slots holding the item
  int item_id = 0;    // run time: the character item shown
  // The pause menu's look of an entry: hidden highlight, marker shown for a filled slot.
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::GameObject> marker;

  // The item's key and icon (no icon for an empty slot).
  void SetEntry(int item);
  int GetItemId() const { return item_id; }

  // The entry's button: shows the item in the loadout detail, equips or takes it off when shown.
  void OnClick();
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnDeselect(engine::BaseEventData& event_data) override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;
  void OnSubmit(engine::BaseEventData& event_data) override;

  static const engine::FieldTable<LoadoutItemEntry> fields;
  static const engine::MessageTable<LoadoutItemEntry> messages;

 private:
  // In a run, on the pause menu's main page: the tooltip of the item's card, or hidden.
  void ShowTooltip(bool shown) const;
};

}  // namespace game
