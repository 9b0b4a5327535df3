#pragma once
// One character button of the selection panel's character page: the character's portrait and
// texts (a locked one's placeholder), its highlight, and the click that selects it.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace game {

class SelectionCharacterEntry : public engine::Behaviour {
 public:
  static constexpr const char* kLockedPlaceholder = "???";

  engine::Ref<engine::Image> portrait;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::Selectable> button;
  engine::Ref<engine::Sprite> normal_sprite;
  engine::Ref<engine::Sprite> highlighted_sprite;
  int character_id = 0;  // run time
  bool unlocked = false;  // run time

  // Fills the entry from the character's record and notes whether it is unlocked.
  void Fill(int character);
  // The button's click: the selection panel shows (and, when unlocked, selects) the character.
  void OnClick();
  void SetHighlighted(bool on);

  static const engine::FieldTable<SelectionCharacterEntry> fields;
  static inline const engine::MessageTable<SelectionCharacterEntry> messages{
      {"OnClick", &SelectionCharacterEntry::OnClick}};
};

}  // namespace game
