#pragma once
// Selects a UI object through the event system and remembers it; plays the two standard UI sounds.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/event_system.h"

namespace game {

// The three UI sound names of the sound table.
inline constexpr const char* kUiClickSound = "ui_click";
inline constexpr const char* kUiHoverSound = "ui_hover";
inline constexpr const char* kUiRefusedSound = "ui_refused";

// Plays a UI sound (clip 0, full volume) on the scene's sound player, when there is one.
void PlayUiSound(const char* name);

class UISelectionHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::EventSystem> eventSystem;
  engine::Ref<engine::GameObject> lastSelected;

  void Awake() override;
  // Null clears the current event system's selection.
  void SelectUIObject(engine::Ref<engine::GameObject> object);
  static void PlayClickSound();
  static void PlayHoverSound();

  static const engine::FieldTable<UISelectionHelper> fields;
};

}  // namespace game
