#pragma once
// A list of UI animations played by index. So far it holds only the call the main menu makes.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"

namespace game {

class RevealSequence : public engine::Behaviour {
 public:
  int currentIndex = -1;

  // Plays entry `index`.
  void ShowEntry(int index);

  static const engine::FieldTable<RevealSequence> fields;
};

}  // namespace game
