#pragma once
// One card of the variant-A mode page (least members the main menu uses; the mode page's own Part
// completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/toggle.h"

namespace game {

class ModeCard : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  int mode_kind = 0;
  bool no_constellation = false;  // the mode is played without a constellation

  static const engine::FieldTable<ModeCard> fields;
};

}  // namespace game
