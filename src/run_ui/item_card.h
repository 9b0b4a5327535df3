#pragma once
// The card that shows a weapon or a run item (shop offers, level-up choices, HUD cards). Only what
// callers use is here so far; the card's drawing joins this class.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/run_ui/level_up_box_data.h"

namespace game {

class ItemCard : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> stat_rows;  // filled from the top

  void Fill(const LevelUpBoxData& /*box*/, bool /*owned*/) {}
  void FillCompact(const RunItemData& /*item*/, int /*price*/, int /*item_id*/) {}

  static const engine::FieldTable<ItemCard> fields;
};

}  // namespace game
