#pragma once
// The hover text of a run-item icon (run shop, pause menu loadout page): a title, a localised body
// and the item's description values, in whichever of the two screens is open.
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/ui/event_data.h"

namespace game {

class RunItemTooltipTrigger : public engine::Behaviour,
                              public engine::IPointerEnterHandler,
                              public engine::IPointerExitHandler,
                              public engine::ISelectHandler,
                              public engine::IDeselectHandler {
 public:
  // A title that names the item hidden: its body key shows the hidden form.
  static constexpr std::string_view kHiddenTitle = "???";
  static constexpr std::string_view kBodySearch = "_description";
  static constexpr std::string_view kBodyReplacement = "_hidden";

  int run_item_id = 0;
  std::string title;     // shown unchanged
  std::string body_key;  // text key of the body

  void Show();
  void Hide();
  void OnPointerEnter(engine::PointerEventData&) override { Show(); }
  void OnPointerExit(engine::PointerEventData&) override { Hide(); }
  void OnSelect(engine::BaseEventData&) override { Show(); }
  void OnDeselect(engine::BaseEventData&) override { Hide(); }

  static const engine::FieldTable<RunItemTooltipTrigger> fields;
  static const engine::MessageTable<RunItemTooltipTrigger> messages;
};

}  // namespace game
