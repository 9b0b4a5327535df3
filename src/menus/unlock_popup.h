#pragma once
// Announces a newly unlocked content unlock in the main menu: its row's progress bar fills in about
// a second while the reward's icon fades in, under the reward's name, a category line and an
// upper-case title whose texts glow. Continuing marks the unlock seen and shows the next new one.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/core/ids.h"

namespace game {

class UnlockListEntry;

class UnlockPopup : public engine::Behaviour {
 public:
  // Text keys, fixed texts and shader properties of the popup.
  static constexpr const char* kTitleFirstKey1 = "unlock_popup_title_new";
  static constexpr const char* kTitleLastKey1 = "unlock_popup_title_unlocked";
  static constexpr const char* kTitleFirstKey2 = "unlock_popup_title_new_b";
  static constexpr const char* kTitleLastKey2 = "unlock_popup_title_available";
  static constexpr const char* kTitleSeparator = " ";
  static constexpr const char* kStartText = "0%";
  static constexpr const char* kUnlockedTextKey = "unlock_done";
  static constexpr const char* kUnlockSound = "unlock";
  static constexpr const char* kGlowPropertyA = "_GlowPower";
  static constexpr const char* kGlowPropertyB = "_UnderlaySoftness";

  engine::Ref<UnlockListEntry> entry;  // the embedded row
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> category_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Image> icon;
  UnlockId unlock_id = UnlockId::None;  // the unlock shown
  bool animating = false;

  // Presents the unlock: row, icon, name, category, title; the fill starts.
  void Show(UnlockId id);
  // The continue button: the shown unlock is seen; the menu shows the next new one, or the popup
  // closes when none is left.
  void OnContinue();
  // The glow on the two texts, and the fill while it runs.
  void Update() override;

  // The glow strength at engine time t: between 0 and 0.25, period 2 pi / 5 seconds.
  static float GlowAt(float t);

  static const engine::FieldTable<UnlockPopup> fields;
  static const engine::MessageTable<UnlockPopup> messages;
};

}  // namespace game
