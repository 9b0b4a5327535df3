#pragma once
// The popup that shows the newest unlock (least members the main menu calls; the popup's own Part
// completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"

namespace game {

class UnlockPopup : public engine::Behaviour {
 public:
  // Presents the unlock: the popup's object is shown.
  void Show(UnlockId id);

  static const engine::FieldTable<UnlockPopup> fields;
};

}  // namespace game
