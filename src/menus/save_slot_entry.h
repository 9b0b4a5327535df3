#pragma once
// One save slot of the main menu's slot list: its texts, its toggle and its slot number.
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/field_table.h"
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

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Switched on: becomes the menu's selected entry; the menu's delete button is offered for every
  // slot but the one in use.
  void OnToggleChanged(bool on);

  static const engine::FieldTable<SaveSlotEntry> fields;

 private:
  engine::ListenerId listener_ = 0;
  bool listening_ = false;
};

}  // namespace game
