#pragma once
// A main-menu button's label: coloured by whether the button can be used, and the button's tooltip
// shown while it is pointed at or selected.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_data.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class MenuTooltipLabel : public engine::Behaviour,
                         public engine::IPointerEnterHandler,
                         public engine::IPointerExitHandler,
                         public engine::ISelectHandler,
                         public engine::IDeselectHandler {
 public:
  // Two labels whose buttons always explain themselves, with the tooltip each one gets.
  static constexpr std::string_view kSlotsLabel = "menu_save_slots";
  static constexpr std::string_view kSlotsTooltip = "tooltip_slot_actions";
  static constexpr std::string_view kVariantLabel = "menu_switch_variant";
  static constexpr std::string_view kVariantTooltip = "tooltip_variant_switch";

  engine::Ref<engine::Selectable> button;
  engine::Ref<engine::TMP_Text> label;
  engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  engine::Color normalColor{1, 1, 1, 1};
  std::string tooltipKey;  // empty: no tooltip

  void Start() override;
  void RefreshColor();
  void ShowTooltip();
  void HideTooltip();
  void OnPointerEnter(engine::PointerEventData&) override { ShowTooltip(); }
  void OnPointerExit(engine::PointerEventData&) override { HideTooltip(); }
  void OnSelect(engine::BaseEventData&) override { ShowTooltip(); }
  void OnDeselect(engine::BaseEventData&) override { HideTooltip(); }

  static const engine::FieldTable<MenuTooltipLabel> fields;
  static const engine::MessageTable<MenuTooltipLabel> messages;
};

}  // namespace game
