#pragma once
// The card that shows a weapon or a run item (shop offers, level-up choices, HUD cards). The run
// shop's parts of it (action buttons, marks, labels, cover, buy and sold objects) and the drawing
// the shop needs (name, icon, rarity tint, price and its trend) are here; the card's own stat rows,
// classes and descriptions join this class.
#include <array>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/run_ui/level_up_box_data.h"

namespace game {

class DeviceGlyphPair;

class ItemCard : public engine::Behaviour {
 public:
  static constexpr const char* kPriceKey = "card_price";          // "{0}"
  static constexpr const char* kSellPriceKey = "card_sell_price";  // "Sell: {0}"
  static constexpr const char* kNameSeparator = " ";

  // --- The card's texts, icon, rows, frame and price parts ---
  engine::Ref<engine::TMP_Text> header_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> rarity_text;
  engine::Ref<engine::Image> icon_image;
  std::vector<engine::Ref<engine::Transform>> stat_rows;  // filled from the top
  int used_rows = 0;
  engine::Ref<engine::TMP_Text> price_text;
  engine::Ref<engine::Graphic> frame_image;
  std::array<engine::Color, 5> rarity_palette{engine::Color{1, 1, 1, 1}, engine::Color{0, 1, 0, 1},
                                              engine::Color{0, 0, 1, 1}, engine::Color{0.6f, 0, 1, 1},
                                              engine::Color{1, 0.6f, 0, 1}};
  engine::Ref<engine::TMP_Text> price_label;
  engine::Ref<engine::TMP_Text> base_price_text;  // its parent is the base-price group
  engine::Ref<engine::Image> price_arrow;
  bool owned_mode = false;

  // --- The parts the run shop shows and hides ---
  engine::Ref<engine::Button> card_button;  // the whole card, a buy button in the free-choice shop
  engine::Ref<engine::Button> halve_button;
  engine::Ref<engine::Button> lock_button;
  engine::Ref<engine::Button> banish_button;
  engine::Ref<engine::GameObject> banish_mark;
  engine::Ref<engine::GameObject> lock_mark;
  engine::Ref<engine::TMP_Text> lock_label;
  engine::Ref<engine::TMP_Text> banish_label;
  engine::Ref<engine::TMP_Text> discount_label;
  engine::Ref<engine::GameObject> unavailable_cover;  // its first child is the extra cover
  engine::Ref<engine::GameObject> buy_object;    // variant A
  engine::Ref<engine::GameObject> buy_object_b;  // variant B
  engine::Ref<engine::GameObject> sold_mark;
  engine::Ref<DeviceGlyphPair> button_pair;
  std::vector<engine::Ref<engine::GameObject>> decorations;
  std::vector<engine::Ref<engine::GameObject>> kind_one_hidden;  // the parts the free-choice shop does not use
  std::vector<engine::Ref<engine::Button>> detail_buttons;       // a details card's merge and sell buttons

  // The weapon card: name with its level in Roman numerals, icon, level tint and price (an owned
  // weapon shows its sell price, 30 % of the gold recorded).
  void Fill(const LevelUpBoxData& box, bool owned);
  // The run-item card: rarity tint, icon, name and price.
  void FillCompact(const RunItemData& item, int price, int item_id);
  // The price with a trend mark against the base: green pointing down when cheaper, red pointing
  // up when dearer, none when equal.
  void ShowPrice(int current, int base);

  static const engine::FieldTable<ItemCard> fields;
};

}  // namespace game
