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

namespace game {

class WeaponBase;

// One weapon offer or owned weapon for the card.
struct LevelUpBoxData {
  int weapon = 0;  // weapon type id
  int level = 1;   // 1..5
  WeaponLevelRow level_row;
  int slot_value = 0;
  int price = 0;
  bool is_upgrade = false;
  int over_level = 0;  // levels beyond 5
  int levels_gained = 0;
  engine::Ref<WeaponBase> owned_weapon;
};

class ItemCard : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> stat_rows;  // filled from the top

  void Fill(const LevelUpBoxData& /*box*/, bool /*owned*/) {}
  void FillCompact(const RunItemData& /*item*/, int /*price*/, int /*item_id*/) {}

  static const engine::FieldTable<ItemCard> fields;
};

}  // namespace game
