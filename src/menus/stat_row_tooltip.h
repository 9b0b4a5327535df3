#pragma once
// A stats-panel row that shows its stat's description as a tooltip while it is pointed at or
// selected: in the run on the pause page, the end screen or the run shop, and in the main menu.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/ui/event_data.h"

namespace game {

class StatRowTooltip : public engine::Behaviour,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler {
 public:
  std::string description;  // the description's text key; the stats panel fills it through its row
  bool hasDescription = false;

  void OnPointerEnter(engine::PointerEventData&) override { Show(false); }
  void OnSelect(engine::BaseEventData&) override { Show(true); }
  void OnPointerExit(engine::PointerEventData&) override { Hide(); }
  void OnDeselect(engine::BaseEventData&) override { Hide(); }

  static const engine::FieldTable<StatRowTooltip> fields;

 private:
  // Takes the description the stats panel gave the row on this object, when it carries one.
  void ReadRow();
  // `selected`: the HUD anchors at the pointer (or the selection under a gamepad) rather than the row.
  void Show(bool selected);
  void Hide();
};

}  // namespace game
