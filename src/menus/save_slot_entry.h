#pragma once
// One save slot of the main menu's slot list: its texts, its toggle and its slot number.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace game {

class SaveSlotEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::TMP_Text> labelA;  // fixed caption of the play time
  engine::Ref<engine::TMP_Text> labelB;  // fixed caption of the date
  engine::Ref<engine::Toggle> toggle;
  int slotNumber = 0;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> nameText;
  engine::Ref<engine::TMP_Text> playTimeText;
  engine::Ref<engine::TMP_Text> dateText;

  static constexpr const char* kPlayTimeLabelKey = "slot_label_play_time";
  static constexpr const char* kDateLabelKey = "slot_label_date";

  void Start() override;
  // The toggle's change handler (wired in the entry's prefab): switched on, the entry becomes the
  // menu's selected entry and the menu's delete button is offered for every slot but the one in use.
  void OnToggleChanged();

  static const engine::FieldTable<SaveSlotEntry> fields;
  static const engine::MessageTable<SaveSlotEntry> messages;
};

}  // namespace game
