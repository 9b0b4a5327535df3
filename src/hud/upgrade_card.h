#pragma once
// A character's upgrade tree (variant B): its cards, the panel on the tree's root that keeps the
// tree's look in step with the profile and owns the refund rules, and the detail view beside the
// tree that shows one card and buys its next level. The main menu's character preview and the
// pause menu's copy of it hold these; buying and refunding go through the main menu's preview
// only (a run shows the tree, it does not change it).
//
// A card's levels live in the profile (GameState.stats.arena.upgrade_card_values, by card id), and
// a card stands on the same object as the skill-tree node the run start applies: the card takes
// its id, its character item and its children from that node, so what the menu sells is what the
// run applies.
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/ui/event_data.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "src/core/localization.h"

namespace game {

struct CharacterProgress;

// The price of one level: the selected character's currency (kind 1) or points (kind 2).
struct UpgradeCost {
  static constexpr int kCurrency = 1;
  static constexpr int kPoints = 2;
  int currency_kind = 0;
  int amount = 0;
  static const engine::FieldTable<UpgradeCost> fields;
};

// The images and colours of a card (and of a level-tree node).
class UpgradeCardVisuals : public engine::Behaviour {
 public:
  // The kind of a stat card: its detail view shows the stat of its first record.
  static constexpr int kStatCard = 2;

  engine::Ref<engine::Image> icon;             // black while the card is not available
  engine::Ref<engine::Graphic> level_marker;   // shown with a level; half transparent below the maximum
  engine::Ref<engine::Graphic> button_graphic; // the target graphic of the card's button
  engine::Ref<engine::Image> accent_image;
  engine::Ref<engine::Image> detail_image;     // its sprite is copied into the detail view
  engine::Ref<engine::Image> frame_image;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Color accent_colour{1, 1, 1, 1};
  int kind = 0;

  // The colours of what can be had, and of what cannot yet.
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kBlack{0, 0, 0, 1};
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

  // Icon, accent and frame in their colours of an available (or reached) card, or greyed.
  void ShowAvailable(bool available) const;
  // The level marker shown or hidden; opaque when full, half transparent otherwise (colour kept).
  void ShowLevelMarker(bool shown, bool full) const;

  static const engine::FieldTable<UpgradeCardVisuals> fields;
};

class UpgradeCard : public engine::Behaviour, public engine::ISelectHandler {
 public:
  // The first description argument, by rarity: 0, 1, 2 to 4, anything else.
  static constexpr std::array<const char*, 4> kRarityTags{"<color=#FFFFFF>", "<color=#7CFC00>", "<color=#4FA3FF>",
                                                          "<color=#FFD24A>"};
  static constexpr int kFirstCardId = 1;
  static constexpr int kLastCardId = 161;

  engine::Ref<engine::Selectable> button;
  engine::Ref<UpgradeCardVisuals> visuals;
  int card_id = 0;  // index into the profile's card levels
  std::string name_key;
  std::string description_key;
  int rarity = 0;
  int character_item = 0;  // the CharacterItemData key the card grants; 0 = none
  std::vector<UpgradeCost> costs;  // one per level: the card's maximum level is their count
  std::vector<engine::Ref<engine::Component>> children;  // each child's object carries its card
  std::vector<engine::Ref<engine::Transform>> links;     // link i leads to child i
  bool available = false;                                // run time, from the scene data on
  std::vector<engine::Ref<UpgradeCard>> parents;         // run time: built by the tree's first refresh
  bool node_data_taken = false;                          // run time

  // On a skill-tree node: the card's id, character item and children become the node's. The tree
  // walk calls it on every card it reaches (a tree instance may still be inactive, unawoken).
  void TakeNodeData();

  // The profile's level of the card; 0 for an id outside the levels.
  int Level() const;
  int MaxLevel() const { return static_cast<int>(costs.size()); }
  // The card on a child's object, or null.
  static UpgradeCard* CardOf(const engine::Ref<engine::Component>& child);

  // Selection (gamepad focus) shows the card in the detail views; a click shows it, and under a
  // gamepad scheme buys the card the main menu's detail view shows.
  void OnSelect(engine::BaseEventData& event_data) override;
  void OnClick();

  // The format arguments of the card's description: the rarity tag, then the numbers of the card's
  // character item at the card's level, or of the card id. Empty: the description takes none.
  static Localization::Args BuildDescriptionArgs(const UpgradeCard& card);
  static const char* RarityTag(int rarity);

  static const engine::FieldTable<UpgradeCard> fields;
  static const engine::MessageTable<UpgradeCard> messages;
};

class UpgradeCardList;

// The component on a tree's root object.
class UpgradeCardPanel : public engine::Behaviour {
 public:
  static constexpr const char* kRefundSound = "card_refund";
  static constexpr const char* kLevelSeparator = "/";
  // Set once the tree has been shown: the profile's last card-level entry.
  static constexpr int kTreeSeenEntry = 162;

  engine::Ref<UpgradeCard> root_card;  // always available
  std::vector<engine::Ref<UpgradeCard>> all_cards;  // the cards the two stance cards take back
  std::vector<engine::Ref<UpgradeCard>> queue;  // run time: the walk's work list
  std::vector<engine::Ref<UpgradeCard>> cards;  // run time: every card of the last walk, once, in walk order
  bool initialised = false;
  bool affordable = false;  // some available card below its maximum can be paid now
  int owned_item_cards = 0;  // cards of the last walk with a level and a character item

  // Rebuilds the tree's look from the profile; `reset` first takes back every card it reaches.
  void Refresh(bool reset);
  // One step of the walk.
  void AddCard(UpgradeCard& card, bool available_now, const engine::Ref<engine::Transform>& link, bool reset);
  // Takes back the card's top level, or all its levels; the prices go back to the character.
  void Refund(UpgradeCard& card, bool all);
  // Takes back one level; at the last one, the card and every card below that no other levelled
  // parent keeps.
  void RefundBranch(UpgradeCard& card);
  // The selected character can pay `amount` of the kind (any other kind: when it is 0 or less).
  static bool CanPay(int amount, int currency_kind);
  // The selected character's progress row, which pays and is refunded; null without one.
  static CharacterProgress* SelectedRow();

  static const engine::FieldTable<UpgradeCardPanel> fields;

 private:
  void PublishMarkers();
};

// One card's detail view: name, description, images, level and the next level's price, with the
// buy button and the refund control.
class UpgradeCardList : public engine::Behaviour {
 public:
  static constexpr const char* kMaxedKey = "upgrade_card_maxed";
  static constexpr const char* kLevelSeparator = "/";
  static constexpr const char* kPointsSuffixKey = "upgrade_card_points_suffix";
  static constexpr const char* kCurrencySuffixKey = "upgrade_card_currency_suffix";
  static constexpr const char* kStatLineKey = "upgrade_card_stat_line";
  static constexpr const char* kSelectSound = "card_select";
  static constexpr const char* kPurchaseSound = "card_purchase";
  static constexpr const char* kRefusalSound = "card_refund";
  // The two cards whose purchase takes back every other card of their tree.
  static constexpr int kStanceCardA = 147;
  static constexpr int kStanceCardB = 154;

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::TMP_Text> name_text;
  engine::Ref<engine::TMP_Text> description_text;
  engine::Ref<engine::TMP_Text> cost_text;
  engine::Ref<engine::Image> icon_image;
  engine::Ref<engine::Image> accent_image;
  engine::Ref<engine::Image> frame_image;
  engine::Ref<engine::Graphic> shade_graphic;
  engine::Ref<engine::Image> detail_image;
  engine::Ref<engine::Selectable> buy_button;
  engine::Ref<engine::Behaviour> refund_control;
  engine::Ref<engine::TMP_Text> level_text;
  engine::Ref<engine::TMP_Text> stat_line_text;
  engine::Ref<UpgradeCard> shown_card;  // run time

  // The enable message: the level-dependent parts of the shown card again.
  void OnEnable() override;

  void Show(engine::Ref<UpgradeCard> card);
  // Writes the level-dependent parts as if the shown card had `level`.
  void SetLevelDisplay(int level);
  void ShowDescription();
  void RefreshShown();
  // Buys the shown card's next level with the selected character's currency or points.
  void Purchase();
  // Takes back the shown card (one level, or the branch at its last level).
  void RefundShownCard();

  static const engine::FieldTable<UpgradeCardList> fields;
  static const engine::MessageTable<UpgradeCardList> messages;
};

}  // namespace game
