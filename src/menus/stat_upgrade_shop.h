#pragma once
// The variant-B stat upgrade shop, the permanent-upgrade page of that variant: one entry per stat
// upgrade, whose level lives in the profile (Stats.item_levels) and whose bonus the stat effect
// table gives; the detail view buys a level with upgrade points and refunds one in full. One price
// table by level serves every upgrade. An unlock opens an extended tier of higher maximum levels.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/ids.h"

namespace game {

class StatsPanel;

class StatUpgradeEntry : public engine::Behaviour {
 public:
  int upgrade_index = 0;  // index into Stats.item_levels and the stat effect table
  engine::Ref<engine::TMP_Text> level_text;
  std::string name_key;
  std::string description_key;  // arguments: tag, bonus
  std::string summary_key;      // arguments: tag, bonus, name
  engine::Ref<engine::Image> icon;
  int max_level = 0;  // raised to the extended maximum once shown with the extended tier open
  int extended_max_level = 0;

  // The profile's level of the upgrade; 0 for an index outside the levels.
  int Level() const;
  // The entry's button: the shop's detail view shows it.
  void OnClick();

  static const engine::FieldTable<StatUpgradeEntry> fields;
  static const engine::MessageTable<StatUpgradeEntry> messages;
};

class StatUpgradeDetails : public engine::Behaviour {
 public:
  static constexpr const char* kTagA = "<color=#7CFC00>";
  static constexpr const char* kTagB = "<color=#FFD24A>";
  static constexpr const char* kTagC = "<color=#FFD24A>";
  static constexpr const char* kHeadingAKey = "stat_upgrade_heading_bonus";
  static constexpr const char* kHeadingBKey = "stat_upgrade_heading_price";
  static constexpr const char* kRefundFormatKey = "stat_upgrade_refund_price";
  static constexpr const char* kNextPriceFormatKey = "stat_upgrade_next_price";

  engine::Ref<engine::TMP_Text> title_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> summary_text;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::TMP_Text> refund_price_text;
  engine::Ref<engine::TMP_Text> next_price_text;
  engine::Ref<engine::TMP_Text> heading_a;
  engine::Ref<engine::TMP_Text> heading_b;
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Selectable> refund_button;  // interactable while the level is above 0
  engine::Ref<engine::Selectable> buy_button;     // interactable while the level is below the maximum
  engine::Ref<StatUpgradeEntry> shown_entry;      // run time

  void Show(engine::Ref<StatUpgradeEntry> entry);
  void RefreshTexts();
  // Buys (true) or refunds (false) one level of the upgrade shown.
  void ChangeLevel(bool buy);
  // The two buttons' clicks.
  void OnRefundClick();
  void OnBuyClick();

  static const engine::FieldTable<StatUpgradeDetails> fields;
  static const engine::MessageTable<StatUpgradeDetails> messages;
};

class StatUpgradeShop : public engine::Behaviour {
 public:
  // Upgrades that count for the shop's marker only once the extended tier is open.
  static constexpr std::array<int, 3> kExtendedOnlyUpgrades{9, 10, 11};

  std::vector<int> prices;  // entry n: the price of level n
  int columns = 5;
  std::vector<engine::Ref<StatUpgradeEntry>> entries;  // entry 0 is shown first
  engine::Ref<StatUpgradeDetails> details;
  engine::Ref<engine::TMP_Text> points_text;
  engine::Ref<engine::TMP_Text> second_points_text;
  engine::Ref<StatsPanel> stats_panel;
  bool any_affordable = false;  // run time: the last marker test
  engine::Ref<engine::GameObject> extended_object_a;
  engine::Ref<engine::GameObject> extended_object_b;
  engine::Ref<engine::Selectable> selectable_a;  // both lead left to the stats panel's row
  engine::Ref<engine::Selectable> selectable_b;

  // The selection panel's set-up: the first entry shown, points, levels and navigation.
  void Open();
  void OnEnable() override;
  void RefreshPoints();
  // The marker of the selection panel and the hub: some upgrade can be raised and paid now.
  void RefreshBadges();
  // The price of a level; none for a level the table does not hold (such a level is not sold).
  std::optional<int> PriceOf(int level) const;

  static const engine::FieldTable<StatUpgradeShop> fields;
};

}  // namespace game
