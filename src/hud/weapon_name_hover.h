#pragma once
// A weapon icon of the pause menu: while the pointer is on it the icon is highlighted and, on the
// pause menu's main page, the HUD's tooltip shows the weapon's name.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/ui/event_data.h"

namespace game {

class WeaponNameHover : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Behaviour> highlight;  // enabled while hovered
  int weaponId = 0;  // the weapon type id; the pause loadout sets it for the weapon it shows

  // Not hovered yet: the highlight starts off.
  void Awake() override;
  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<WeaponNameHover> fields;
};

}  // namespace game
