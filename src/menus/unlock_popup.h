#pragma once
// The popup that shows the newest unlock. So far it holds only what the main menu calls.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/core/ids.h"

namespace game {

class UnlockPopup : public engine::Behaviour {
 public:
  UnlockId unlock_id = UnlockId::None;  // the unlock shown

  // Presents the unlock: the popup's object is shown.
  void Show(UnlockId id);
  // The continue button: the shown unlock is seen; the menu shows the next new one, or the popup
  // closes when none is left.
  void OnContinue();

  static const engine::FieldTable<UnlockPopup> fields;
  static const engine::MessageTable<UnlockPopup> messages;
};

}  // namespace game
