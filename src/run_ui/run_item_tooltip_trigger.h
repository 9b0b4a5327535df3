#pragma once
// The hover trigger on a run-item icon (the shop's and the pause menu's icon rows): the item whose
// description values its tooltip shows, the tooltip's title and its body text key. Its data is
// here; showing and hiding the tooltip join this class.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class RunItemTooltipTrigger : public engine::Behaviour {
 public:
  int run_item_id = 0;
  std::string title;     // shown unchanged
  std::string body_key;  // text key of the body

  static const engine::FieldTable<RunItemTooltipTrigger> fields;
};

}  // namespace game
