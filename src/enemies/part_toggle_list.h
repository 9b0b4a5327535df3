#pragma once
// A list of an enemy's child objects that are switched on and off by index (the enemy's ShowPart
// and HidePart); an index outside the list does nothing.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"

#include "src/enemies/clone_list.h"

namespace game {

class PartToggleList : public engine::Behaviour {
 public:
  CloneList<engine::Ref<engine::GameObject>> parts;

  void ShowPart(int index) { SetPart(index, true); }
  void HidePart(int index) { SetPart(index, false); }

  static const engine::FieldTable<PartToggleList> fields;
  static const engine::MessageTable<PartToggleList> messages;

 private:
  void SetPart(int index, bool on);
};

}  // namespace game
