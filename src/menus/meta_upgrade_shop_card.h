#pragma once
// One card of the permanent-upgrade page: the upgrade's label, level and price, its new badge and
// its selection frame. The purchase, the detail panel and the tiers are the main menu's.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"
#include "engine/ui/text.h"

namespace game {

class SelectableNavigation;

class MetaUpgradeShopCard : public engine::Behaviour,
                            public engine::ISelectHandler,
                            public engine::IPointerEnterHandler {
 public:
  // Text keys of the card.
  static constexpr const char* kLevelFormatKey = "meta_upgrade_level_format";
  static constexpr const char* kMaxedKey = "meta_upgrade_maxed";

  int upgrade_type = 0;  // 0..29
  engine::Ref<SelectableNavigation> navigation;  // rebuilt by the main menu's tier display
  engine::Ref<engine::TMP_Text> label_text;
  engine::Ref<engine::TMP_Text> price_text;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::GameObject> new_badge;
  engine::Ref<engine::GameObject> selection_frame;
  engine::Ref<engine::GameObject> price_group;  // hidden for good once the type is maxed

  // Not maxed and the next level is paid for by the profile's points.
  bool CanAfford() const;
  int GetLevel() const;
  void RefreshCard();
  // The card becomes the menu's selected card and fills the detail panel.
  void OnSelect();
  // The badge goes for now; the type stops being new only once it can be afforded.
  void ClearNewBadge();

  // Selecting the card (click or gamepad) and pointing at it.
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<MetaUpgradeShopCard> fields;
  static const engine::MessageTable<MetaUpgradeShopCard> messages;
};

}  // namespace game
