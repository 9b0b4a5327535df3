#pragma once
// A weapon card of the pause menu: while the pointer is on it the card takes its hover colour and
// shows its detail and, on the pause menu's main page, the HUD's tooltip shows the weapon's
// description.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"

namespace game {

class WeaponCardHover : public engine::Behaviour, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Color hoverColor = engine::Color::white();
  engine::Color normalColor = engine::Color::white();
  engine::Ref<engine::Graphic> graphic;   // takes the two colours
  engine::Ref<engine::Component> detail;  // its object shows while hovered
  int weaponId = 0;  // the weapon type id; the pause menu sets it for the card it shows

  void OnPointerEnter(engine::PointerEventData& event_data) override;
  void OnPointerExit(engine::PointerEventData& event_data) override;

  static const engine::FieldTable<WeaponCardHover> fields;
};

}  // namespace game
