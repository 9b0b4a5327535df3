#pragma once
// The weapon detail of the menus: one weapon at a chosen level, with its icon, its name and the
// level in Roman numerals, its stat rows, the upgrades the level grants, the extra-slot row, the
// level's description, a price and a buy button. The menu's twin of the run's item card: it reads
// the same records and uses the card's texts for the same roles, but compares nothing and applies
// no run modifiers.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/hud/level_up_box_data.h"

namespace game {

class StatRowWidget;

class ItemDetailPanel : public engine::Behaviour {
 public:
  static constexpr const char* kPriceKey = "weapon_detail_price";
  static constexpr const char* kPriceSuffix = "";
  static constexpr const char* kPurchaseSound = "purchase";

  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> header_text;
  engine::Ref<engine::TMP_Text> price_text;
  std::vector<engine::Ref<StatRowWidget>> stat_rows;     // used from the first
  std::vector<engine::Ref<StatRowWidget>> upgrade_rows;  // used from the first
  engine::Ref<engine::TMP_Text> description_box;         // the level's description
  engine::Ref<StatRowWidget> slot_row;
  engine::Ref<engine::Button> buy_button;
  engine::Ref<engine::Behaviour> buy_extra;  // shown and hidden with the buy button
  engine::Ref<engine::GameObject> lower_level_object;  // shown while the level can be lowered
  LevelUpBoxData record;  // run time: the record shown
  int used_stat_rows = 0;     // run time
  int used_upgrade_rows = 0;  // run time
  int price = 0;              // run time
  int weapon = static_cast<int>(WeaponId::None);  // run time

  void FillFromRecord(const LevelUpBoxData& data);
  // Steps the shown level; not below 1. Beyond 5 the level row stays that of level 5 and the steps
  // count as over-levels, as a run's levels do.
  void ChangeLevel(int delta);
  void SetPrice(int value);
  void SetTitle(std::string_view text);
  // Pays the weapon with the selected character's currency, or plays the refusal.
  void Buy();
  void ShowBuyControls();
  void HideBuyControls();
  // Fills the next unused stat row (nothing when none is left).
  void AddStatRow(float value, std::string_view label_key);
  // The part between the first marker opener and the first closer after it; empty without both.
  static std::string ExtractMarked(std::string_view text);

  static const engine::FieldTable<ItemDetailPanel> fields;

 private:
  // The level's upgrade rows; returns the extra slots the level grants.
  int AddUpgradeRows();
  void FillSlotRow(int slots);
  void FillDescription();
};

}  // namespace game
