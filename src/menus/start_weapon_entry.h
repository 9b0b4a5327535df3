#pragma once
// One button of the starting-weapon page of the selection panel: a weapon of the chosen character
// with its look by the character's weapon state (0 locked, 1 purchasable, 2 owned). A click shows
// the weapon, offers it for sale or makes it the weapon the run starts with.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/ids.h"

namespace game {

class StartWeaponEntry : public engine::Behaviour {
 public:
  static constexpr engine::Color kPurchasableColour{0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr engine::Color kOwnedIconColour{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr engine::Color kOwnedNameColour{0.94902f, 0.45490f, 0.00392f, 1.0f};

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::GameObject> locked_overlay;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Sprite> normal_sprite;
  engine::Ref<engine::Sprite> highlighted_sprite;
  int weapon_id = static_cast<int>(WeaponId::None);  // run time

  void SetWeapon(int weapon);
  void ShowLocked();
  void ShowPurchasable();
  void ShowOwned();
  void SetHighlighted(bool on);
  // The button's click: by the weapon's state, details, the offer, or the choice as start weapon.
  void OnClick();

  static const engine::FieldTable<StartWeaponEntry> fields;
  static inline const engine::MessageTable<StartWeaponEntry> messages{{"OnClick", &StartWeaponEntry::OnClick}};
};

}  // namespace game
