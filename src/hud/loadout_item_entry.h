#pragma once
// One loadout item of the meta screens; the pause menu shows the run's three loadout items with it.
// Only what the HUD uses is here so far.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace game {

class LoadoutItemEntry : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> highlight;
  engine::Ref<engine::GameObject> marker;
  int entry_id = 0;

  // The entry's id and icon.
  void SetEntry(int entry_value);

  static const engine::FieldTable<LoadoutItemEntry> fields;
};

}  // namespace game
