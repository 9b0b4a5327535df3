#pragma once
// One stage of the stage table: name, two pictures, completion, play count and, while locked, the
// requirement that unlocks it. The stage select screen makes one per listed stage and keeps one
// more as the large preview; the selection panel holds another that shows the chosen stage. A
// list card's toggle chooses the stage for the next run.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "src/core/other_tables.h"

namespace game {

class StageCard : public engine::Behaviour {
 public:
  static constexpr float kCompleteProgress = 99.9999f;
  static constexpr const char* kPercentSuffix = "%";
  static constexpr const char* kPlayCountKey = "stage_card_play_count";
  static constexpr const char* kPlayCountFormat = "N0";
  static constexpr const char* kUnlockSeparator = " ";
  static constexpr const char* kUnlockSuffixKey = "stage_card_unlock_suffix";
  static constexpr const char* kLockedNameKey = "stage_card_locked_name";

  Stage stage;          // run time: copy of the stage's record, written by the card's owner
  bool locked = false;  // run time: the last look applied
  engine::Ref<engine::Sprite> backdrop_sprite;  // run time: the record's backdrop picture
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;  // preview only
  engine::Ref<engine::TMP_Text> play_count_text;   // preview only
  engine::Ref<engine::TMP_Text> unlock_text;       // optional: the requirement while locked
  engine::Ref<engine::Image> art_image;
  engine::Ref<engine::Image> preview_image;
  engine::Ref<engine::Behaviour> completed_badge;
  engine::Ref<engine::Slider> progress_bar;
  engine::Ref<engine::TMP_Text> progress_text;
  engine::Ref<engine::Behaviour> completed_mark;
  engine::Ref<engine::GameObject> unlocked_overlay;
  engine::Ref<engine::GameObject> locked_overlay;

  // Fills the card from `stage`; the preview also shows the description and the play count.
  void Refresh(bool preview);
  void ShowLocked();
  void ShowUnlocked();
  void ShowProgress();
  void ShowPlayCount();
  // The toggle's handler: a card turned on chooses its stage (or blocks the start while locked).
  void OnToggleChanged();

  // The leaderboard stage index of a stage key (variant B's stage cards).
  static int CurrentStageFor(int stage_key);

  static const engine::FieldTable<StageCard> fields;
  static inline const engine::MessageTable<StageCard> messages{{"OnToggleChanged", &StageCard::OnToggleChanged}};
};

}  // namespace game
