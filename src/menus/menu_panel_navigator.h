#pragma once
// The variant-B hub that switches the main menu's panels by a menu kind. What the main menu needs
// of it is here: the kind switch with the panel state it implies, and the back action; the panels'
// transitions, events and header row come with the navigator's own screen.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class MenuPanelNavigator : public engine::Behaviour {
 public:
  static inline engine::Ref<MenuPanelNavigator> instance;
  int currentKind = 16;
  int previousKind = 16;  // the kind shown before the last switch
  int fromKind = -1;      // the kind being left; -1 before the first switch
  int toKind = 0;

  void Awake() override;
  // Switches to a menu kind: closes the menu's tooltip and, for a new kind, sets the main menu's
  // panel state for the kinds that have one.
  void Show(int kind);
  void ShowOnStart();
  // The hub's back action: the kind that back leads to from the current one.
  void Continue();

  static const engine::FieldTable<MenuPanelNavigator> fields;
};

}  // namespace game
