#pragma once
// A row of the key-rebinding screen. While the engine's interactive rebinding waits for a key the
// row's overlay shows, and the back keys of the main menu and of the pause menu are held off; they
// stay held off for half a second of real time after the rebind ends, so the key that ended it
// does not also leave the menu.
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class RebindRow : public engine::Behaviour {
 public:
  static constexpr float kReleaseDelay = 0.5f;  // unscaled seconds

  engine::Ref<engine::GameObject> overlay;  // shown while the rebinding waits for a key

  // The rebinding screen calls these around an interactive rebind (its end or its cancel).
  void OnRebindStarted();
  void OnRebindEnded();

  // Writes the flags at once, then waits one frame.
  engine::Coroutine SetRebindFlags(bool value);
  // Waits kReleaseDelay unscaled seconds (also while the game is paused), then writes the flags.
  engine::Coroutine SetRebindFlagsDelayed(bool value);
  // The main menu's and the run HUD's flags; a row without an overlay writes neither.
  void WriteRebindFlags(bool value) const;

  static const engine::FieldTable<RebindRow> fields;
};

}  // namespace game
