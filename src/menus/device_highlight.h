#pragma once
// Two small menu components: a control whose selected colour follows the input device in use, and
// the button that restores the default key bindings.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"
#include "engine/math/color.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class DeviceHighlight : public engine::Behaviour {
 public:
  bool localise_on_start = true;
  engine::Color gamepad_colour{1, 0.82f, 0.29f, 1};
  engine::Color pointer_colour{0.96f, 0.96f, 0.96f, 1};
  engine::Ref<engine::Selectable> target;
  engine::Ref<engine::TMP_Text> text;  // may be empty

  // The colour follows device changes while the control is shown.
  void OnEnable() override;
  void Update() override { RefreshColour(); }
  // The target's selected colour for the device in use, in the menu and in a run.
  void RefreshColour();
  // Localises the text once, with its own text as the key.
  void LocaliseOnce();

  static const engine::FieldTable<DeviceHighlight> fields;

 private:
  void SetSelectedColour(bool gamepad);
};

class BindingsResetButton : public engine::Behaviour {
 public:
  engine::Ref<engine::InputActionAsset> actions;

  // Removes every binding override of the asset and the saved bindings of the current variant.
  void ResetBindings();

  static const engine::FieldTable<BindingsResetButton> fields;
  static const engine::MessageTable<BindingsResetButton> messages;
};

}  // namespace game
