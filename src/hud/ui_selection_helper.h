#pragma once
// Selects UI objects for gamepad navigation and remembers the last one; plays the UI click.
// Least form: what the menu screens call; the rest of the helper comes with the menu widgets.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class UISelectionHelper : public engine::Behaviour {
 public:
  static constexpr const char* kClickSound = "ui_click";

  engine::Ref<engine::GameObject> remembered;  // the object last selected through the helper

  // Selects the object in the event system (none clears the selection) and remembers it.
  void SelectUIObject(engine::Ref<engine::GameObject> object);
  static void PlayClickSound();

  static const engine::FieldTable<UISelectionHelper> fields;
};

}  // namespace game
