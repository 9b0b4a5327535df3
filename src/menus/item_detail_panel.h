#pragma once
// The weapon detail of the menus: a weapon at a chosen level, its price and buy button. So far it
// holds only what the character screens call (fill, level step, price, title, buy controls, buy);
// its stat and upgrade rows and description are not built yet.
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/run_ui/level_up_box_data.h"

namespace game {

class ItemDetailPanel : public engine::Behaviour {
 public:
  static constexpr const char* kPriceKey = "weapon_detail_price";
  static constexpr const char* kPriceSuffix = "";
  static constexpr const char* kPurchaseSound = "purchase";

  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> header_text;
  engine::Ref<engine::TMP_Text> price_text;
  engine::Ref<engine::Button> buy_button;
  engine::Ref<engine::Behaviour> buy_extra;  // shown and hidden with the buy button
  engine::Ref<engine::GameObject> lower_level_object;
  LevelUpBoxData record;  // run time: the record shown
  int price = 0;          // run time
  int weapon = static_cast<int>(WeaponId::None);  // run time

  void FillFromRecord(const LevelUpBoxData& data);
  // Steps the shown level (not below 1).
  void ChangeLevel(int delta);
  void SetPrice(int value);
  void SetTitle(std::string_view text);
  // Pays the weapon with the selected character's currency, or plays the refusal.
  void Buy();
  void ShowBuyControls();
  void HideBuyControls();

  static const engine::FieldTable<ItemDetailPanel> fields;
};

}  // namespace game
