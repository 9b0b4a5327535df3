#pragma once
// The variant-B character, loadout and weapon selection (least members the main menu calls; the
// panel's own Part completes it).
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "src/menus/item_detail_panel.h"

namespace game {

class SelectionPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> root;
  engine::Ref<ItemDetailPanel> weapon_detail;

  void Init();
  void Back();
  // The next page; from the weapon page it starts the run.
  void Next();
  void ConfirmWeapon();

  static const engine::FieldTable<SelectionPanel> fields;
};

}  // namespace game
