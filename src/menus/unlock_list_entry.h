#pragma once
// One row of the unlock list and of variant A's achievement list (the unlock popup embeds one): the
// registry fills its texts, icons and progress; the row shows its highlights by achievement state
// and, while the pointer is over one of its parts, the reward or requirement tooltip.
#include <array>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "src/profile/unlock_entry_widget.h"

namespace game {

class UnlockListEntry : public UnlockEntryWidget {
 public:
  // The three unlocks whose rewards stay hidden until they are granted.
  static constexpr std::array<int, 3> kHiddenRewardUnlocks{82, 84, 85};

  int achievement_id = 0;  // the highlights' state
  engine::Ref<engine::Image> highlight_a;
  engine::Ref<engine::Image> highlight_b;
  // Element 0 for a locked achievement, element 1 for an unlocked one.
  std::array<engine::Ref<engine::Sprite>, 2> highlight_a_sprites{};
  std::array<engine::Ref<engine::Sprite>, 2> highlight_b_sprites{};
  engine::Ref<engine::TMP_Text> label_text;
  // Display fields of the achievement page.
  engine::Ref<engine::TMP_Text> unclaimed_amount_text;
  engine::Ref<engine::TMP_Text> claimed_amount_text;
  engine::Ref<engine::GameObject> unclaimed_mark;
  engine::Ref<engine::GameObject> claimed_mark;
  engine::Ref<engine::GameObject> kind_3_mark;

  // Pointer enter (true) and exit (false) of the row's parts; each acts only while its tooltip is
  // enabled.
  void SetHoverA(bool on);
  void SetHoverB(bool on);
  void SetHoverC(bool on);
  void ShowHighlightA();
  void ShowHighlightB();
  void HideHighlightA();
  void HideHighlightB();
  void HideHighlights();
  void RelocalizeLabel();
  // The reward may be shown: the unlock is granted, or it is not one of the hidden three.
  bool CanShowReward() const;

  // Shows and hides the tooltips as the hover flags say.
  void Update() override;

  static const engine::FieldTable<UnlockListEntry> fields;
  static const engine::MessageTable<UnlockListEntry> messages;

 private:
  void HideTooltips();
};

// One pointer-sensitive part of a row (its reward icon, or its requirement text): entering and
// leaving it sets the row's hover flag of that part's tooltip.
class UnlockEntryHoverPart : public engine::Behaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler {
 public:
  enum Part { kRewardA = 0, kRewardB = 1, kRequirement = 2 };
  engine::Ref<UnlockListEntry> entry;
  int part = kRewardA;

  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<UnlockEntryHoverPart> fields;
};

}  // namespace game
