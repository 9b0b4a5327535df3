#pragma once
// The card of one weapon (offer or owned) or one run item during a run: name and level, level
// colour, header and category, stat rows that show the old and the new value, upgrade rows, the
// weapon's classes with their bonus lines, price or sell price, and the level description with its
// changed part highlighted. The run shop and the HUD fill it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/hud/item_card_view.h"
#include "src/hud/level_up_box_data.h"

namespace game {

class StatRowWidget;
class ClassBonusEntry;
class ClassTextPair;
class CountBadge;
class DeviceGlyphPair;
class Player;
class WeaponBase;

class ItemCard : public ItemCardView {
 public:
  // --- The card's texts: keys of the text table and fixed literals ---
  static constexpr const char* kNewOfferHeaderKey = "item_card_new_offer";
  static constexpr const char* kUpgradeOfferHeaderKey = "item_card_upgrade_offer";
  static constexpr std::string_view kHeaderArgument = "";
  static constexpr const char* kRarityLabelKeyPrefix = "item_card_rarity_";  // + 0..5
  static constexpr const char* kSpecialLabelKey = "item_card_rarity_special";
  static constexpr std::string_view kLabelArgument = "";
  static constexpr const char* kCompactSuffixKey = "item_card_compact_suffix";
  static constexpr std::string_view kCategoryKeyPrefix = "item_card_category_";
  static constexpr std::string_view kCategoryJoiner = "_";
  static constexpr std::string_view kCategoryTooltipSuffix = "_tooltip";
  static constexpr const char* kPriceKey = "item_card_price";
  static constexpr const char* kSellPriceKey = "item_card_sell_price";
  static constexpr std::string_view kNameSeparator = " ";
  static constexpr std::string_view kTagReplacement = "_";
  static constexpr const char* kMaximumKey = "item_card_maximum";
  static constexpr std::string_view kMaximumOpener = " <color=#FFD24A>";
  static constexpr std::string_view kMaximumCloser = "</color>";
  static constexpr const char* kStatLabelKeyPrefix = "item_card_stat_";  // + 0..7
  static constexpr const char* kStatLabelWeapon9Key = "item_card_stat_1_w09";
  static constexpr const char* kStatLabelWeapon18Key = "item_card_stat_1_w18";
  static constexpr const char* kStatLabelWeapon37Key = "item_card_stat_w37";
  static constexpr std::string_view kChangeSeparator = " > <color=#7CFC00>";
  static constexpr std::string_view kCloser = "</color>";
  static constexpr std::string_view kUpgrade41Separator = "x > <color=#7CFC00>";
  static constexpr std::string_view kUpgrade41Closer = "x</color>";
  static constexpr std::string_view kUpgrade41Suffix = "x";
  static constexpr const char* kNewTagKey = "item_card_new_tag";
  static constexpr std::string_view kNewTagArgument = "";
  static constexpr std::string_view kUpgradeLabelOpener = "<color=#FFFFFF>";
  static constexpr const char* kSlotKeys[3] = {"item_card_slots_1", "item_card_slots_2", "item_card_slots_3"};
  static constexpr const char* kSlotSecondKeys[3] = {"item_card_slots_1_more", "item_card_slots_2_more",
                                                     "item_card_slots_3_more"};
  static constexpr std::string_view kSlotCloser = " ";
  static constexpr std::string_view kSlotTooltip = "Extra weapon slots";
  static constexpr std::string_view kUpgrade39JoinFirst = "\n";
  static constexpr std::string_view kUpgrade39JoinSecond = "\n";
  static constexpr const char* kUpgrade39Key = "item_card_stack_value";
  static constexpr std::string_view kUpgrade39ValueSeparator = ": ";
  static constexpr std::string_view kClassTitlePrefix = "<sprite name=\"";
  static constexpr std::string_view kClassTitleMiddle = "\"> ";
  static constexpr std::string_view kBonusLineSeparator = "\n";
  static constexpr std::string_view kMarkerOpener = "<mark>";
  static constexpr std::string_view kMarkerCloser = "</mark>";
  static constexpr std::string_view kDescriptionChangeOpener = "<color=#7CFC00>";
  static constexpr std::string_view kDescriptionArrow = " > ";
  static constexpr std::string_view kDescriptionNewPartOpener = "<color=#7CFC00>";
  static constexpr const char* kSellTooltipKey = "item_card_sell_tooltip";
  static constexpr std::string_view kSellTooltipSuffix = "";
  static constexpr std::string_view kBadgePrefix = "+";
  static constexpr float kSellShare = 0.3f;
  static constexpr int kDamageModifierKey = 102;

  // --- Fields, in the card's order ---
  engine::Ref<engine::TMP_Text> header_text;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> rarity_text;
  engine::Ref<engine::Image> icon_image;
  int used_rows = 0;
  engine::Ref<engine::TMP_Text> price_text;
  engine::Ref<engine::TMP_Text> description_box;
  engine::Ref<StatRowWidget> slot_row;
  engine::Ref<engine::Graphic> frame_image;
  // Tint by rarity (compact card) or level (weapon card); one colour for each rarity 0..5.
  std::vector<engine::Color> rarity_palette{{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                            {0.6f, 0, 1, 1}, {1, 0.6f, 0, 1}, {1, 0.2f, 0.2f, 1}};
  engine::Ref<engine::Material> card_material;  // taken from the HUD at every fill
  engine::Color highlight_color{1, 0, 0, 1};
  engine::Ref<engine::GameObject> offer_only_a;
  engine::Ref<engine::TMP_Text> price_label;
  engine::Ref<engine::TMP_Text> base_price_text;  // its parent is the base-price group
  engine::Ref<engine::Image> price_arrow;
  std::vector<engine::Ref<ClassBonusEntry>> class_icons;
  engine::Ref<engine::GameObject> offer_only_b;
  std::vector<engine::Ref<ClassTextPair>> class_texts;
  engine::Ref<engine::Selectable> select_button;
  engine::Ref<engine::Graphic> second_frame;
  engine::Ref<CountBadge> count_badge;
  bool special_style = false;  // compact card in the highlight colour with the special label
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
  static constexpr std::size_t kDecorationCount = 3;
  std::vector<engine::Ref<engine::GameObject>> decorations;
  std::vector<engine::Ref<engine::GameObject>> kind_one_hidden;  // the parts the free-choice shop does not use
  std::vector<engine::Ref<engine::Button>> detail_buttons;       // a details card's merge and sell buttons
  // Of the last Fill; emptied by FillCompact. Made with room for any record's texts and lists,
  // which it keeps: a shop refill copies a record into every card.
  Weaponary weapon_record = RecordWithRoom();
  static Weaponary RecordWithRoom();
  static std::string TextWithRoom();

  // Outside variant B the decorations show without their first child.
  void Start() override;
  // The full weapon card; `owned` for a carried weapon.
  void Fill(const LevelUpBoxData& box, bool owned) override;
  // The compact card of a run item.
  void FillCompact(const RunItemData& item, int price, int item_id) override;
  // Price texts and the change arrow: green and down below the base price, red and up above it.
  void ShowPrice(int current, int base);
  // Fills the next free stat row; its index, or the row count when none is free.
  int AddStatRow(float value, std::string_view label_key, float compare);
  void ShowCountBadge(int n);
  void HideCountBadge();
  // The part between the first description markers; empty without both markers.
  static std::string ExtractMarked(std::string_view text);
  // The same part, read in place.
  static std::string_view MarkedPart(std::string_view text);
  static bool ListHasKey(int key, const std::vector<UpgradeCount>& list);
  static bool TryGetEntry(int key, const std::vector<UpgradeCount>& list, UpgradeCount& out);

  // Hover handlers.
  void ShowSellTooltip();
  void ShowCategoryTooltip();
  void HideTooltip();

  static const engine::FieldTable<ItemCard> fields;
  static const engine::MessageTable<ItemCard> messages;

 private:
  // Rows, icons, class texts and the slot row back to their empty state.
  void ClearRows(bool class_texts_too);
  // The key of the weapon's category label (and, with the suffix, of its tooltip).
  // Good until the next call.
  const std::string& CategoryKey(std::string_view suffix) const;
  // The steps of Fill, in their order. ShowClasses is false where the card stops filling.
  void ShowNameAndHeader(const LevelUpBoxData& box, bool owned);
  bool ShowClasses(const WeaponaryTable& catalogue, const WeaponBase& prefab_weapon, const Player& player, bool owned);
  void ShowCardPrice(const LevelUpBoxData& box, bool owned);
  void ShowLevelInName(const LevelUpBoxData& box);
  void TintByLevel(const LevelUpBoxData& box, bool owned);
  // The stat rows, over-level bonuses included, each with the value it is compared with.
  void AddStatRows(const LevelUpBoxData& box, const WeaponLevelRow& compare_row, const WeaponBase& prefab_weapon,
                   const Player& player, bool owned);
  // Adds the extra slots the level's upgrades give (and those the compared row gave).
  void AddLevelUpgradeRows(const LevelUpBoxData& box, const std::vector<UpgradeCount>& compare_upgrades, bool owned,
                           int& slots, int& compare_slots);
  void AddCarriedUpgradeRows(const LevelUpBoxData& box, bool owned);
  void ShowSlotRow(const LevelUpBoxData& box, int slots, int compare_slots);
  void ShowLevelDescription(const LevelUpBoxData& box);
  void ShowOfferBadge(const LevelUpBoxData& box, bool owned);

  int sell_value_ = 0;  // 30 % of an owned weapon's price, as its card shows it
  std::string text_scratch_ = TextWithRoom();  // a compact card's keys and lines are built here
};

}  // namespace game
