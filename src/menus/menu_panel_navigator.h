#pragma once
// The variant-B hub that switches the main menu's panels (least members the main menu calls; the
// navigator's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace game {

class MenuPanelNavigator : public engine::Behaviour {
 public:
  static inline engine::Ref<MenuPanelNavigator> instance;
  int currentKind = 16;

  void Awake() override;
  // Switches to a menu kind.
  void Show(int kind);
  void ShowOnStart();
  // The hub's back action.
  void Continue();

  static const engine::FieldTable<MenuPanelNavigator> fields;
};

}  // namespace game
