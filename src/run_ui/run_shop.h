#pragma once
// The in-run shop: four offers of run items and weapons sold for gold, paid re-rolls, offer locks
// and banishes, the loadout grid of the weapons held with its details card and tooltips, and the
// two rows of run-item icons (shop panel and HUD). One per arena scene; the player holds it and
// opens it between waves. Its operations live by concern in run_shop_<concern>.cpp: prices and
// purchases, candidate pools, opening and rolls, the loadout grid, locks, re-rolls.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/boxed.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/hud/level_up_box_data.h"

namespace game {

class AnimObjectPlayer;
class ItemCard;
class LoadoutSlotCell;
class Player;
class RunItemTooltipTrigger;
class StatsPanel;
class TooltipPanel;
class WeaponBase;

// One offer slot of the shop.
struct OfferSlot {
  int runItemId = 0;   // 0 = none (a weapon offer or an empty slot)
  int weaponId = 79;   // 79 = none
  int level = 0;       // a new weapon is bought at level - 1; an upgrade raises the held weapon to level
  int overLevel = 0;   // shop kind 1: the extra level offered for a held weapon at the top level
  int price = 0;
  int basePrice = 0;   // before the permanent-upgrade discount and the price modifiers
  bool sold = false;   // bought since the last roll
  bool isUpgrade = false;
  int luckBumps = 0;   // luck raises of the level in this roll
  std::vector<float> priceFactors;  // 0.5 per halving; kept when prices are derived again
  int kind = 0;        // 0 none, 1 run item, 2 weapon
  bool filled = false; // the slot received an offer in the last roll
  engine::Ref<WeaponBase> ownedWeapon;  // the held weapon an upgrade offer raises
};

// A banished offer (or an item that kModNoRegeneration keeps out): matches a weapon by weaponId, a run
// item by runItemId.
struct ExclusionEntry {
  int weaponId = 79;
  int runItemId = 0;
  bool operator==(const ExclusionEntry&) const = default;
};

// One run-item icon of a row: the icon image, the count component on the icon's root and the root.
struct UIRunItemSlot {
  engine::Ref<engine::Image> run_item_image;
  engine::Ref<RunItemTooltipTrigger> count_label;
  engine::Ref<engine::GameObject> slot_object;  // hidden while the slot is empty
};

class RunShop : public engine::Behaviour {
 public:
  static constexpr int kOfferCount = 4;
  static constexpr std::size_t kLevelRowRoom = 8;  // upgrades a weapon's level row lists (at most 3)
  static constexpr int kGroupCount = 5;
  static constexpr int kNoWeapon = 79;
  static constexpr int kIconSlotCount = 135;
  static constexpr int kFixedPriceCount = 20;
  // Texts, sounds and literals of the shop screen.
  static constexpr const char* kRefusalSound = "shop_refuse";
  static constexpr const char* kTimeProperty = "_UnscaledTime";
  static constexpr const char* kNumberKey = "shop_number";  // "{0}"
  static constexpr const char* kLevelKey = "shop_level";
  static constexpr const char* kLevelPendingOpen = " (+";
  static constexpr const char* kLevelPendingClose = ")";
  static constexpr const char* kCountKey = "shop_count";        // an icon's count badge
  static constexpr const char* kChargesKey = "shop_charges";    // free locks or banishes left
  static constexpr const char* kDiscountKey = "shop_discounts";  // price halvings left
  static constexpr const char* kFreeCopyPrefix = "<color=#7CFC00>";
  static constexpr const char* kFreeCopyKey = "shop_free_copy";
  static constexpr const char* kFreeCopySuffix = "</color>";
  static constexpr int kBuyLevelPrice = 20;

  // --- Editor fields and run state, in declaration order ---
  int shopKind = 0;  // 0 standard, 1 free choice, 2 station, 3 priced like 2
  std::vector<engine::Ref<ItemCard>> offerViews;  // view i shows offer slot i
  engine::Ref<engine::GameObject> shopPanel;     // shown by the opener, hidden when the shop closes
  std::vector<engine::Ref<engine::Transform>> loadoutRows;  // one per weapon group; child j holds slot j's cell
  engine::Ref<engine::Transform> iconRowParent;
  engine::Ref<engine::GameObject> iconPrefab;  // child 0: the icon image; root: the count component
  bool skipSecondRoll = true;
  engine::Ref<engine::TMP_Text> rerollPriceText;
  engine::Ref<engine::TMP_Text> profileRerollText;  // its two children are variant-specific parts
  engine::Ref<engine::TMP_Text> currencyText;       // its parent is hidden in variant A
  engine::Ref<engine::GameObject> kind1Hide;
  engine::Ref<engine::GameObject> kind1Show;
  engine::Ref<engine::GameObject> stationHint;
  std::array<int, kGroupCount> weaponsBoughtPerGroup{};
  std::vector<UIRunItemSlot> shopIconSlots;
  std::vector<UIRunItemSlot> hudIconSlots;
  int visitRolls = 0;
  std::vector<int> weaponPool;
  int weaponPoolTop = -1;
  std::vector<int> upgradePool;
  int upgradePoolTop = -1;
  std::array<OfferSlot, kOfferCount> offerSlots{};
  int rerollCount = 0;  // paid re-rolls of the visit (variant A) or of the run (variant B)
  engine::Ref<engine::TMP_Text> goldText;
  std::vector<int> offeredItems;  // run items offered in this visit
  engine::Ref<ItemCard> detailCard;
  engine::Ref<engine::GameObject> detailFrame;
  engine::Ref<StatsPanel> statsPanel;
  engine::Ref<TooltipPanel> tooltip;
  engine::Ref<TooltipPanel> secondaryTooltip;
  // The prompt of a locked cell's paid unlock: child 0 holds its price label, child 1 its message.
  engine::Ref<engine::Transform> levelUpPrompt;
  int visitCount = 0;
  engine::Ref<engine::TMP_Text> levelText;
  std::array<engine::Color, 5> rarityColors{engine::Color{1, 1, 1, 1}, engine::Color{0, 1, 0, 1},
                                            engine::Color{0, 0, 1, 1}, engine::Color{0.5f, 0, 1, 1},
                                            engine::Color{1, 0, 0, 1}};
  bool cellSelected = false;
  engine::Ref<LoadoutSlotCell> selectedCell;
  engine::Ref<engine::Graphic> animatedGraphic;
  engine::Ref<engine::RectTransform> rootRect;
  engine::Ref<engine::GameObject> defaultSelection;
  std::array<int, 9> modifier64Items{41, 47, 58, 66, 77, 89, 101, 113, 127};
  bool openingDelayActive = false;
  engine::Ref<engine::GameObject> openingCover;
  float openingElapsed = 0.0f;
  float openingDelay = 0.3f;
  int lockCharges = 0;
  int banishCharges = 0;
  std::vector<bool> offerLocked;  // created at the first opening of the run
  std::vector<bool> lockReleased;  // new at every opening
  std::vector<int> lockVisit;
  int banishPriceStep = 1;
  int lockPriceStep = 1;
  engine::Ref<engine::Material> animatedMaterial;
  std::vector<engine::Ref<AnimObjectPlayer>> cardAnimators;
  bool cardAnimationsOn = false;
  std::vector<ExclusionEntry> exclusions;
  static constexpr std::size_t kExclusionRoom = 256;
  std::vector<int> rolledWeapons;  // weapons offered as upgrades in this visit (shop kind 1)
  LevelUpBoxData weaponBox;        // the weapon offer a card is filled from, kept for its row's room
  bool startedOnce = false;
  int freeRerolls = 0;
  int discountCharges = 0;
  int purchaseLimit = 0;  // 0 or less: unlimited
  int purchasesLeft = 0;
  bool modOneWeaponPerKind = false;  // kModOneWeaponPerKind
  bool modifier78Active = false;     // 78
  bool modNoKindOneWeapons = false;  // 57
  bool modFixedPrices = false;       // 51
  bool modAutoBuy = false;           // 26: the shop buys for the player, unseen
  bool narrowLayout = false;         // the screen is exactly 16:10
  int rerollsTotal = 0;
  int discountsUsed = 0;
  std::array<int, kNoWeapon> weaponOfferCounts{};
  std::array<std::vector<bool>, kGroupCount> ownedFlags{};
  std::array<std::vector<int>, kGroupCount> savedLevels{};
  std::array<std::vector<int>, kGroupCount> savedExtraLevels{};
  std::vector<engine::Ref<WeaponBase>> upgradeCandidates;
  int queuedOpenings = 0;
  bool chainedOpen = false;
  bool stationOpened = false;
  int gcCountdown = 0;

  // --- Run counters the player's start-up restores on a continued run (a per-weapon count of the
  // weapons given at start) ---
  std::array<int, kNoWeapon> owned_counts{};

  // ===== Data model and lifecycle (run_shop.cpp) =====
  void Awake() override;
  void Start() override;
  // Runs also while the game is paused: the opening cover, the card material's clock, the first
  // frame's run event and, for a station, the stations.
  void Update() override;
  // Ends a visit: the heal, run event 23, the invulnerability, the resume and any queued opening.
  void CloseShop();
  // Reads the shop's run modifiers (kModOneWeaponPerKind, kModNoKindOneWeapons, kModFixedPrices,
  // kModAutoBuy, kModUpgradeOffers); returns whether kModUpgradeOffers is in force.
  bool ReadModifierFlags();
  void InitOfferFlags();
  void InitOwnedArrays();
  void HideItemDetails();
  void HideTooltipAndDetails();
  void HideSecondaryTooltip();
  void HideSecondaryPanel();
  void ResetCellHighlights();
  void HighlightCellsOfWeapon(int weapon_id);
  void HighlightOfferWeapon(int slot);
  void RefreshGridCells();
  static void ClearSelectionUnlessGamepad();
  // The cell of group g, slot j: child 1 of row g in group 3, child j otherwise (null when absent).
  engine::Ref<LoadoutSlotCell> CellAt(int group, int slot) const;
  // The player's continuation after the shop closes: a chained opening only clears its flag;
  // otherwise a queued level-up is taken, or the HUD group comes back.
  void ContinueAfterClose();

  // ===== Prices, purchases and banishing (run_shop_prices.cpp) =====
  int GetItemPrice(int run_item_id, int fallback) const;
  int GetWeaponPrice(int weapon_id, int level, int fallback) const;
  static int ApplyPriceDiscount(int price, int offer_kind, bool with_modifiers);
  static int RandomFixedPrice();
  static const std::array<int, kFixedPriceCount>& FixedPrices();
  struct RerollStep {
    int base = 0;
    int step = 0;
  };
  static RerollStep GetRerollBaseAndStep(int level);
  int GetRerollPrice() const;
  void Buy(int slot);
  // The one path by which purchases, pickups, run effects and the debug tools give a run item;
  // false when it was refused (a unique item already owned, or no such item).
  bool GrantItem(int run_item_id, int slot, bool external, bool skip_modifiers);
  void BuyWeaponOffer(int slot, bool keep_slot);
  void ApplyOfferLevel(int slot, int level, WeaponBase& weapon);
  void MarkSold(int slot);
  void ShowOfferUnavailable(int slot, bool show_cover_child);
  void HalvePrice(int slot);
  void BuyLevel();
  void ToggleBanish(int slot);
  void Banish(int slot);
  static void PlayRefusal();

  // ===== Candidate pools, slot choosers and owned-weapon changes (run_shop_pools.cpp) =====
  void FilterPools(bool skip_held_kinds, bool keep_kind_one);
  int ChooseStandardSlot(int order, int slot);
  int ChooseStationSlot(int order, int slot);
  int ChooseKindOneSlot(int order, int slot, bool flag_a, bool flag_b);
  static void RestoreToPool(std::vector<int>& pool, int& top, int id);
  void RestoreHeldWeaponsToPool(std::vector<int>& pool, int& top, int weapon_kind);
  engine::Ref<WeaponBase> PickUpgradeCandidate(const std::vector<int>& pool, int top);
  void RandomizeOwnedWeapons();
  void LevelUpRandomOwnedItems(int count);
  bool IsItemExcluded(int weapon_id, int run_item_id) const;
  bool IsItemOffered(int run_item_id) const;
  static void RemoveFromPool(std::vector<int>& pool, int& top, int id);
  // The exclusion pass: every excluded weapon leaves the pool.
  void RemoveExcludedWeapons(std::vector<int>& pool, int& top);
  // The weapons already offered as upgrades in this visit leave both pools once offered per held copy.
  void ApplyCopyLimit();

  // ===== Pool filters and owned-item changes (run_shop_filters.cpp) =====
  void RemoveWeaponsOfKind(int weapon_kind, int except_id, bool use_upgrade_pool, bool invert);
  void RemoveOtherWeaponsOfHeldKinds();
  void FilterUpgradePool();
  void RemoveWeaponsByOwnership(std::vector<int>& pool, int& top, bool remove_not_owned, int weapon_kind);
  void KeepWeaponsSharingTraits(bool kind_one_only);
  void RemoveUnavailableWeapons();
  void RemoveSpentWeapon33();
  // A run item used up: its records and effects leave the run and one copy leaves the owned list.
  bool RemoveItem(int run_item_id);
  static void LevelUpAllOwnedItems();
  // The weapon's Weaponary kind (1, 2 or 3; 0 when it has no record).
  static int WeaponKindOf(int weapon_id);

  // ===== Opening and offer rolls (run_shop_opening.cpp) =====
  void OpenShop(bool reroll_only, bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus, bool force_top_rarity,
                bool chained_open);
  void ApplyLayout(bool fixed_size, engine::Vector2 anchor_min, engine::Vector2 anchor_max);
  void ResetOfferView(int slot);
  void ResetCardAnimation(int index);
  void ResetCardAnimationState(int index);

  // ===== Loadout grid, item details and tooltips (run_shop_loadout.cpp) =====
  void RefreshLoadoutGrid();
  // Returns the number of owned run items shown.
  int RefreshRunItemIcons();
  void FillRunItemSlot(UIRunItemSlot& slot, int run_item_id, int count);
  void SelectCell(engine::Ref<LoadoutSlotCell> cell);
  void ShowSlotUnlockPrompt(const std::string& text, engine::Ref<LoadoutSlotCell> cell);
  void BuyForSelectedCell();
  void ShowTooltip(const std::string& text);
  void ShowSlotTooltip(const std::string& text, bool alternate_layout, engine::Ref<engine::Transform> anchor,
                       engine::Vector2 offset);
  void ShowDetailTooltip(const std::string& text, const std::string& key, const std::vector<engine::Boxed>& args);
  void SelectFirstActiveOffer();
  void MarkCellsOfWeaponKind(int weapon_kind);
  // The price of one slot-unlock step: max(1, (int)(the character's slot price factor x 50) + 50).
  static int GetSlotUnlockPrice();

  // ===== Offer locks and unbanish (run_shop_locks.cpp) =====
  void ToggleOfferLock(int slot);
  void LockOffer(int slot, bool pay);
  void UnlockOffer(int slot, bool refund, bool force);
  void UnbanishOffer(int slot, bool refund);
  // Shows or hides the banish mark of every offer whose exclusion entry is `entry`.
  void ShowBanishMarks(const ExclusionEntry& entry, bool shown);
  void RefreshLockTexts();
  bool IsLocked(int slot) const;
  // The slot's exclusion entry: {79 for a run item, else its weapon; its run item}.
  ExclusionEntry ExclusionOf(int slot) const;

  // ===== Re-rolls and price refresh (run_shop_rerolls.cpp) =====
  void RerollWithGold();
  void RerollWithCharacterCurrency();
  // Before a re-roll: what was just on display cannot be rolled again.
  void ReturnCurrentOffers();
  void RefreshPrices();
  void RefreshAfterPurchase();
  void Refresh(bool keep_selection);
  void RefreshDiscountTexts();

  bool IsOpen() const { return shopPanel && shopPanel->active_self(); }

  static const engine::FieldTable<RunShop> fields;
  static const engine::MessageTable<RunShop> messages;

 private:
  // The per-slot arrays sized by the player's capacities (InitOwnedArrays when they are not).
  void EnsureOwnedArrays();
  void RollSlots(bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus, bool force_top_rarity);
  void RollWeapon(int order, int slot);
  void RollRunItem(int slot, int rarity_bonus, bool force_top_rarity);
  void FillWeaponView(int slot);
  void ShuffleKindOneOffers();
  void AutomatedPurchase();
  // Buy's purchase once its refusals are passed.
  void Purchase(int slot);
  void PlaceTooltip(TooltipPanel& panel, const std::string& text, engine::Vector2 offset, bool use_gamepad_rule);
  engine::Vector2 PointerPoint() const;
  engine::Vector2 SelectedObjectPoint() const;
};

}  // namespace game
