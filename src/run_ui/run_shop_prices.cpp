// The run shop's prices and purchases: base prices, the permanent-upgrade discount and the price
// modifiers, the gold re-roll price, buying an offer (with the luck copy), granting a run item,
// buying a weapon offer, halving a price, buying a level and banishing an offer.
#include <algorithm>
#include <cmath>

#include "engine/math/random.h"
#include "engine/ui/selectable.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/localization.h"
#include "src/core/run_item_table.h"
#include "src/core/sound_player.h"
#include "src/core/weapon_tables.h"
#include "src/hud/game_hud.h"
#include "src/profile/meta_upgrades.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_currency.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/owned_item.h"
#include "src/weapons/weapon_base.h"

namespace game {

using shop_detail::LivePlayer;
using shop_detail::SetShown;

namespace {

// Gives null both when the table is not loaded and when the id has no row, so callers need a
// single test.
const RunItemData* FindItem(int id) {
  const RunItemDataTable* table = GameState::run_item_table.get();
  return table != nullptr ? table->map.live_map().Get(RunItemId{id}) : nullptr;
}

// kModFreeCopyChance: the chance of a free copy, in percent.
float FreeCopyChance() { return RunModifiers::GetModifiedStat(0.0f, kModFreeCopyChance, true) * 0.01f; }

}  // namespace

void RunShop::PlayRefusal() {
  if (GameState::sound_player) GameState::sound_player->PlaySound(kRefusalSound, 0, 1.0f);
}

// The order of the tests sets the priority: shop kind 1 is free even with fixed prices, and fixed
// prices return the caller's value before any lookup.
int RunShop::GetItemPrice(int run_item_id, int fallback) const {
  if (shopKind == 1) return 0;
  if (modFixedPrices) return fallback;
  const RunItemData* item = FindItem(run_item_id);
  if (item == nullptr) return 0;
  if (shopKind == 2 || shopKind == 3) {
    // The price grows with the square of the rarity: rarity 1 costs 30, rarity 3 costs 9 * 20 + 10
    // = 190.
    return static_cast<int>(std::pow(static_cast<float>(item->rarity), 2.0f) * 20.0f + 10.0f);
  }
  return item->price;
}

int RunShop::GetWeaponPrice(int weapon_id, int level, int fallback) const {
  if (shopKind == 1) return 0;
  if (modFixedPrices) return fallback;
  const Player* player = LivePlayer();
  const WeaponItemTable* table = player != nullptr ? player->weapon_item_table.get() : nullptr;
  const WeaponItemRecord* record = table != nullptr ? table->map.live_map().Get(WeaponId{weapon_id}) : nullptr;
  // Needs no table record, so it comes before the null test: level 2 costs 90, level 4 costs 330.
  if (shopKind == 2 || shopKind == 3) return static_cast<int>(static_cast<float>(level * level) * 20.0f + 10.0f);
  if (record == nullptr || record->levels.empty()) return 0;
  // Offers are levels 1..5; a level past the table's rows costs what its last row costs.
  const int row = std::clamp(level - 1, 0, static_cast<int>(record->levels.size()) - 1);
  return static_cast<int>(record->levels[static_cast<size_t>(row)].stats.price());
}

// Takes off the permanent-upgrade discount first and then, if asked, runs the result through the
// price modifiers, so these work on the already reduced price.
int RunShop::ApplyPriceDiscount(int price, int offer_kind, bool with_modifiers) {
  float d = 0.0f;
  switch (MetaUpgrades::GetUpgrade19Level()) {
    case 1: d = 0.1f; break;
    case 2: d = 0.2f; break;
    case 3: d = 0.3f; break;
    case 4: d = 0.4f; break;
    case 5: d = 0.5f; break;
    default: break;
  }
  // The cast cuts the discount, not the price, so fractions go against the player: 10 percent of
  // 15 is 1.5, 1 is taken off and 14 remains.
  price -= static_cast<int>(static_cast<float>(price) * d);
  if (!with_modifiers) return price;
  // Fact 5 tells run-item offers (1) from weapon offers (2) for price modifiers that ask.
  RunModifiers::PushCondition(5, static_cast<float>(offer_kind), 0, 0.0f, 0);
  return static_cast<int>(RunModifiers::GetModifiedStat(static_cast<float>(price), kModShopPrice, true));
}

const std::array<int, RunShop::kFixedPriceCount>& RunShop::FixedPrices() {
  // The array size comes from kFixedPriceCount. Raising that constant without adding values would
  // fill the end with zeros, and RandomFixedPrice could then draw a price of 0.
  static constexpr std::array<int, kFixedPriceCount> kPrices{5,  8,  10, 12, 15, 18, 20, 25, 30, 35,
                                                              40, 45, 50, 60, 70, 80, 90, 100, 120, 150};
  return kPrices;
}

int RunShop::RandomFixedPrice() {
  return FixedPrices()[static_cast<size_t>(engine::Random::Range(0, kFixedPriceCount))];
}

RunShop::RerollStep RunShop::GetRerollBaseAndStep(int level) {
  if (level < 0) return {0, 0};
  if (level <= 1) return {2, 1};
  // Integer division raises the step by one every three levels: level 10 gives base 11 and step 4.
  // Level 30 gives 31 and 10, so the constant below continues it without a jump.
  if (level <= 30) return {level + 1, (level - 1) / 3 + 1};
  return {31, 10};
}

// Each re-roll already made adds one step. At level 10 after two re-rolls the sum is 11 + 4 * 2 =
// 19; a factor of -0.25 brings it to 14.25, cut to 14. A paid re-roll costs at least 1, and only a
// free one returns 0.
int RunShop::GetRerollPrice() const {
  const Player* player = LivePlayer();
  const RerollStep rs = GetRerollBaseAndStep(player != nullptr ? player->level : 0);
  if (freeRerolls > 0) return 0;
  const float c = static_cast<float>(rs.base + rs.step * rerollCount);
  const float f = CharacterStats::GetShopPriceFactor();
  return std::max(1, static_cast<int>(c * f + c));
}

// The checks in front of Purchase: a slot that cannot be bought at all returns silently, while too
// little gold or a used-up purchase limit plays the refusal sound. A purchaseLimit of 0 means no
// limit.
void RunShop::Buy(int slot) {
  if (slot < 0 || slot >= kOfferCount) return;
  const OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  if (openingDelayActive || s.sold || s.kind == 0) return;
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  if (player->gold < s.price || (purchaseLimit > 0 && purchasesLeft == 0)) {
    PlayRefusal();
    return;
  }
  Purchase(slot);
}

// Splits weapon offers from run items; a runItemId of 0 means a weapon. A lucky free copy is
// granted before the paid one, while the slot is still unsold, and costs nothing because gold is
// taken only in MarkSold.
void RunShop::Purchase(int slot) {
  const OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  if (s.runItemId == 0) {
    const float u = engine::Random::Range(0.0f, 1.0f);
    if (!GameState::IsVariantB() && u < FreeCopyChance()) {
      BuyWeaponOffer(slot, true);
      RefreshAfterPurchase();
    }
    BuyWeaponOffer(slot, false);
    return;
  }
  const int id = s.runItemId;
  const RunItemData* item = FindItem(id);
  const Player* player = LivePlayer();
  const ItemPool* pool = player != nullptr ? player->item_pool.get() : nullptr;
  // Room for two is needed, the free copy and the paid one, hence max_count - 1: with a maximum of
  // 3 the player may hold at most 1 before buying. Items limited to one are ruled out by the first
  // test.
  if (item != nullptr && item->max_count > 1 && pool != nullptr && pool->IsBelowOwnedLimit(id, item->max_count - 1)) {
    const float u = engine::Random::Range(0.0f, 1.0f);
    if (u < FreeCopyChance()) {
      // Slot -1 together with external set is the one combination that skips MarkSold in
      // GrantItem.
      GrantItem(id, -1, true, false);
      if (player->hud) {
        player->hud->ShowPopupMessage(std::string(kFreeCopyPrefix) + Localization::Translate({}, kFreeCopyKey) +
                                      kFreeCopySuffix);
      }
      RefreshAfterPurchase();
    }
  }
  GrantItem(id, slot, false, false);
}

// Applies the item's modifiers, registers its effects and adds it to the owned items. On false
// nothing has changed: the slot is not marked sold and no gold is taken.
bool RunShop::GrantItem(int run_item_id, int slot, bool external, bool skip_modifiers) {
  Player* player = LivePlayer();
  const RunItemData* item = FindItem(run_item_id);
  if (player == nullptr || !player->item_pool || item == nullptr) return false;
  int index = -1;
  // Only single-copy items are refused here; index is needed just as the output of the search.
  if (item->max_count == 1 && player->item_pool->FindIdIndex(run_item_id, index)) return false;
  if (!skip_modifiers) {
    for (const ModifierRecord& record : item->modifiers) RunModifiers::AddModifier(RunModifiers::DoubleIfAmplified(record));
    if (const auto* effects = item->effects.effects())
      for (const auto& effect : *effects) RunModifiers::RegisterOwner(effect.get());
  }
  player->item_pool->AddOwnedItem(run_item_id);
  // With slot -1 and external false MarkSold is still called, but it returns at its range check.
  if (!external || slot != -1) MarkSold(slot);
  return true;
}

// A new weapon is spawned if one of its groups has a place; otherwise a held weapon is raised,
// taken from the slot in variant B and searched for among the held ones elsewhere. Each failure
// returns before MarkSold, so the offer stays and nothing is paid.
void RunShop::BuyWeaponOffer(int slot, bool keep_slot) {
  Player* player = LivePlayer();
  if (player == nullptr || slot < 0 || slot >= kOfferCount) return;
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  const WeaponClassTable* classes = GameState::weapon_class_table.get();
  // The weapon's groups, read in place.
  const WeaponClassRecord* record = classes != nullptr ? classes->Find(WeaponId{s.weaponId}) : nullptr;
  bool free_place = false;
  if (!s.isUpgrade && record != nullptr) {
    for (WeaponClass c : record->classes) {
      const int g = static_cast<int>(c);
      if (g < 0 || g >= kGroupCount || !player->HasFreeSlotInGroup(g)) continue;
      // For groups 0 and 1 a free cell is not enough: at least one of the two must also be below
      // its own limit. It need not be the group being looked at.
      if ((g != 0 && g != 1) || player->group1_limit > player->group_count[1] ||
          player->group0_limit > player->group_count[0]) {
        free_place = true;
        break;
      }
    }
  }
  auto spawn_new = [&]() -> bool {
    // Offers of new weapons count levels from 1, weapons from 0, so an offer of level 1 spawns at
    // level 0.
    engine::Ref<WeaponBase> weapon = player->SpawnWeapon(s.weaponId, s.level - 1, true);
    if (!weapon) return false;
    weapon->spent_gold = s.price;
    if (weapon->group >= 0 && weapon->group < kGroupCount) ++weaponsBoughtPerGroup[static_cast<size_t>(weapon->group)];
    return true;
  };
  if (free_place) {
    if (!spawn_new()) return;
  } else if (GameState::IsVariantB()) {
    WeaponBase* w = s.ownedWeapon.get();
    if (w == nullptr) {
      if (!spawn_new()) return;
    } else {
      const int new_level = s.luckBumps > 0 ? s.level : w->level + 1;
      if (s.overLevel != 0) {
        OwnedItem::RefreshFromData(*w);
      } else {
        OwnedItem::SetLevel(*w, new_level, true);
      }
    }
  } else {
    WeaponBase* match = nullptr;
    shop_detail::ForEachHeld(*player, [&](WeaponBase& w, int g, int j) {
      if (match != nullptr || j >= player->group_count[static_cast<size_t>(g)]) return;
      if (!(s.overLevel != 0 || w.level < 4) || w.type_id != s.weaponId) return;
      // The held copy must be the one the offer was made for. A weapon at level 1 fits an offer of
      // level 2, or an offer of level 3 with one luck bump, since 1 + 1 == 3 - 1.
      if (!(w.level == s.level - 1 || (s.luckBumps > 0 && w.level + s.luckBumps == s.level - 1))) return;
      // An over-level offer must be exactly the next package: a weapon with 2 applications fits
      // only an overLevel of 3.
      if (s.overLevel > 0 && w.upgrade_applications + 1 != s.overLevel) return;
      match = &w;
    });
    if (match == nullptr) {
      PlayRefusal();
      MarkCellsOfWeaponKind(WeaponKindOf(s.weaponId));
      return;
    }
    match->spent_gold += s.price;
    ApplyOfferLevel(slot, match->level + 1, *match);
  }
  // keep_slot is set for the free copy, leaving the slot open for the paid purchase that follows.
  if (!keep_slot) MarkSold(slot);
}

// A luck-bumped offer jumps to the level shown in the slot instead of the one passed in. For
// over-level offers the level is ignored and one more package is applied.
void RunShop::ApplyOfferLevel(int slot, int level, WeaponBase& weapon) {
  const OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  if (s.luckBumps > 0) level = s.level;
  if (s.overLevel != 0) {
    OwnedItem::RefreshFromData(weapon);
  } else {
    OwnedItem::SetLevel(weapon, level, true);
  }
}

// The single place where an offer is paid for, so each completed purchase must pass through it
// exactly once. In shop kind 1 the first sale also closes the shop.
void RunShop::MarkSold(int slot) {
  if (slot < 0 || slot >= kOfferCount) return;
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  s.sold = true;
  if (Player* player = LivePlayer()) player->AddGold(-s.price, 0.0f);
  if (!modAutoBuy) {
    // The lock has to go with the sale, because a locked slot is still counted by IsItemOffered
    // and, for weapons, by FilterPools.
    if (IsLocked(slot)) UnlockOffer(slot, false, true);
    ShowOfferUnavailable(slot, false);
  }
  RefreshAfterPurchase();
  // Counted only while a limit is set, matching the test in Buy.
  if (purchaseLimit > 0) --purchasesLeft;
  if (shopKind == 1) CloseShop();
}

// Changes only the card's look; the sold state itself is set in MarkSold.
void RunShop::ShowOfferUnavailable(int slot, bool show_cover_child) {
  if (slot < 0 || slot >= static_cast<int>(offerViews.size())) return;
  ItemCard* view = offerViews[static_cast<size_t>(slot)].get();
  if (view == nullptr) return;
  SetShown(view->unavailable_cover, true);
  if (show_cover_child && view->unavailable_cover) {
    SetShown(shop_detail::ChildObject(view->unavailable_cover->transform(), 0), true);
  }
  for (const engine::Ref<engine::Button>& button : {view->halve_button, view->lock_button, view->banish_button})
    if (button) button->game_object()->SetActive(false);
  SetShown(shop_detail::BuyObject(*view), false);
  SetShown(view->sold_mark, true);
}

void RunShop::HalvePrice(int slot) {
  if (slot < 0 || slot >= kOfferCount || discountCharges <= 0) return;
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  if (s.price == 0) {
    PlayRefusal();
    return;
  }
  s.priceFactors.push_back(0.5f);
  // The cast rounds down, so a price of 15 goes to 7, 3, 1 and then 0. At 0 the next try is
  // refused above without using a charge.
  s.price = std::max(0, static_cast<int>(static_cast<float>(s.price) * 0.5f));
  --discountCharges;
  RefreshDiscountTexts();
  RefreshPrices();
  ++discountsUsed;
}

void RunShop::BuyLevel() {
  Player* player = LivePlayer();
  if (player == nullptr || player->gold < kBuyLevelPrice) return;
  // The level also feeds other rules: GetRerollPrice gets dearer, with the base going from 11 to
  // 12 between levels 10 and 11, and ChooseKindOneSlot looks at whether the level is odd.
  ++player->level;
  player->AddGold(-kBuyLevelPrice, 0.0f);
  shop_detail::SetNumber(levelText, kLevelKey, player->level);
  RefreshAfterPurchase();
}

void RunShop::ToggleBanish(int slot) {
  if (slot < 0 || slot >= static_cast<int>(offerViews.size())) return;
  const ItemCard* view = offerViews[static_cast<size_t>(slot)].get();
  // The visible mark on the card decides the direction, not the exclusion list, so a missing card
  // or a hidden mark leads to Banish.
  if (view != nullptr && view->banish_mark && view->banish_mark->active_in_hierarchy()) {
    UnbanishOffer(slot, true);
  } else {
    Banish(slot);
  }
}

void RunShop::Banish(int slot) {
  if (slot < 0 || slot >= kOfferCount) return;
  const bool variant_b = GameState::IsVariantB();
  // The price is tested before anything changes, so that a refused banish keeps the slot's lock.
  if (variant_b ? shop_currency::Get() < banishPriceStep / 2 : banishCharges <= 0) return;
  if (IsLocked(slot)) {
    // A lock set during this visit and one carried over from an earlier visit are released with
    // different flags, and only the older one is noted in lockReleased.
    if (lockVisit[static_cast<size_t>(slot)] == visitCount) {
      UnlockOffer(slot, true, false);
    } else {
      UnlockOffer(slot, false, true);
      if (static_cast<size_t>(slot) < lockReleased.size()) lockReleased[static_cast<size_t>(slot)] = true;
    }
  }
  if (variant_b) {
    shop_currency::Spend(banishPriceStep / 2);
    // Raised after paying, so the amount spent equals the amount tested. Halving an integer makes
    // the price rise every second time: steps 4, 5 and 6 cost 2, 2 and 3.
    ++banishPriceStep;
  } else {
    --banishCharges;
  }
  const ExclusionEntry entry = ExclusionOf(slot);
  if (std::find(exclusions.begin(), exclusions.end(), entry) == exclusions.end()) exclusions.push_back(entry);
  ShowBanishMarks(entry, true);
  RefreshLockTexts();
}

}  // namespace game
