#pragma once
// A row of the key-rebinding screen: its button starts the engine's interactive rebinding of one
// binding of the player's actions. While the rebinding waits for a key the row's overlay shows, and
// the back keys of the main menu and of the pause menu are held off; they stay held off for half a
// second of real time after the rebind ends, so the key that ended it does not also leave the menu.
// A row takes only controls of its own device (a keyboard row keys, a gamepad row gamepad
// controls), and each device's back control gives the rebind up. A key another row of the same
// actions already uses is swapped: that row takes this row's old key, so no two rows share one.
// A completed rebind is kept in the binding store.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/ui/text.h"

namespace game {

class InputBindingStore;

class RebindRow : public engine::Behaviour {
 public:
  static constexpr float kReleaseDelay = 0.5f;  // unscaled seconds
  // The back controls that give up a rebind, and the pointer, which never becomes a binding.
  static constexpr const char* kCancelPath = "<Keyboard>/escape";
  static constexpr const char* kGamepadCancelPath = "<Gamepad>/buttonEast";
  static constexpr const char* kExcludedPath = "<Mouse>";

  engine::Ref<engine::GameObject> overlay;     // shown while the rebinding waits for a key
  engine::Ref<engine::InputActionAsset> actions;
  std::string action_name;                     // "Map/Action"
  int binding_index = 0;
  engine::Ref<InputBindingStore> store;        // keeps the bindings once a rebind completes
  engine::Ref<engine::TMP_Text> binding_label;  // the binding's key name

  void Start() override;
  void OnDestroy() override;

  // The row's button: listens for the key that becomes the binding. While any row's rebind waits,
  // no other starts (rows of one action share the action's one operation).
  void StartRebind();
  bool rebinding() const { return operation_ != nullptr; }
  // The binding's key name into `binding_label`.
  void RefreshLabel();
  // Refreshes every row (also on hidden pages) of the action asset.
  static void RefreshLabels(const engine::Ref<engine::InputActionAsset>& actions);
  // Whether the row's binding is a gamepad control (otherwise a keyboard one).
  bool IsGamepadRow() const;
  // The binding's current path ("" when the row names no binding).
  std::string BoundPath() const;

  // Around an interactive rebind (its start, and its end or its cancel).
  void OnRebindStarted();
  void OnRebindEnded();

  // Writes the flags at once, then waits one frame.
  engine::Coroutine SetRebindFlags(bool value);
  // Waits kReleaseDelay unscaled seconds (also while the game is paused), then writes the flags.
  engine::Coroutine SetRebindFlagsDelayed(bool value);
  // The main menu's and the run HUD's flags; a row without an overlay writes neither.
  void WriteRebindFlags(bool value) const;

  static const engine::FieldTable<RebindRow> fields;
  static const engine::MessageTable<RebindRow> messages;

  // No row waits for a key, as in a new process.
  static void ResetStatics() { waiting_row_ = nullptr; }

 private:
  engine::Ref<engine::InputAction> Action() const;
  void Finish(bool completed);
  // Gives the other rows that now share this row's new key the key this row had.
  void SwapClashingRows();
  std::string previous_path_;  // the binding's path when the rebind started
  engine::RebindingOperation* operation_ = nullptr;
  static inline RebindRow* waiting_row_ = nullptr;
};

}  // namespace game
