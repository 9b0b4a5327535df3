#pragma once
// Selects UI objects through the event system and remembers the last one; the standard UI sounds.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

// Sound names of the standard UI sounds.
inline constexpr const char* kUiClickSound = "ui_click";

// Least members the main menu uses; the selection helper's own Part completes the class.
class UISelectionHelper : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> lastSelected;

  // Selects the object and remembers it; none clears the current selection.
  void SelectUIObject(engine::Ref<engine::GameObject> object);
  static void PlayClickSound();

  static const engine::FieldTable<UISelectionHelper> fields;
};

}  // namespace game
