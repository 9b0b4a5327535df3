#pragma once
// One cell of a loadout grid (the run shop's, the pause menu's loadout page): a slot of a weapon
// group. It explains the slot on hover (the level that opens a locked slot, a hint by group, or the
// weapon's card) and carries the grid's two weapon actions: merging two equal weapons into one of
// the next level, and removing (selling) the weapon.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "src/hud/loadout_slot_view.h"

namespace game {

class LoadoutSlotCell : public LoadoutSlotView,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
 public:
  static constexpr const char* kLevelRequirementKey = "loadout_slot_level_requirement";
  static constexpr std::string_view kRequirementSeparator = " ";
  static constexpr std::string_view kRequirementClosing = "";
  static constexpr const char* kHintKeys[3] = {"loadout_slot_hint_main", "loadout_slot_hint_support",
                                               "loadout_slot_hint_companion"};
  static constexpr const char* kRefusalSound = "shop_refuse";  // the run shop's refused-purchase sound
  static constexpr int kMaxMergeLevel = 4;

  engine::Ref<engine::Image> frame_image;
  engine::Ref<engine::Image> highlight_image;
  int threshold_index = 0;  // the slot-unlock entry this slot stands for
  bool marked = false;  // set by the run shop when a purchase found no held weapon of this cell's kind

  // Pointer users lose the UI selection, then the tooltip.
  void ShowHover();
  void HideTooltips();
  // The locked slot's requirement (or its purchase panel), the weapon's card, or the group's hint.
  void ShowTooltip(int index);
  // Joins this slot's weapon with another carried copy of the same id and level into one weapon of
  // the next level; the group 1 slot 0 weapon always stays. Refused (sound) without a partner.
  void LevelUp();
  // Removes the weapon in (group, slot), with the sale refund unless no_refund; refused (sound)
  // for an empty or protected slot.
  void RemoveWeapon(int group, int slot, bool no_refund);
  // The item card's two buttons: the action, then the card and the highlights cleared.
  void MergeFromCard();
  void SellFromCard();

  void OnPointerEnter(engine::PointerEventData&) override { ShowHover(); }
  void OnPointerExit(engine::PointerEventData&) override { HideTooltips(); }

  static const engine::FieldTable<LoadoutSlotCell> fields;
  static const engine::MessageTable<LoadoutSlotCell> messages;
};

}  // namespace game
