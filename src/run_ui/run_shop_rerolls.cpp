// The run shop's two paid re-rolls and the refresh of prices and labels after every change.
#include <vector>

#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/run/navigation_registry.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_currency.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"

namespace game {

using shop_detail::LivePlayer;

// Rewinds the weapon pool to its full extent (weaponPoolTop is -1 for an empty pool), then passes
// each weapon on offer to RemoveFromPool unless modOneWeaponPerKind is set, and lists the items on
// offer in offeredItems. It reads offerSlots, so both re-rolls call it before OpenShop.
void RunShop::ReturnCurrentOffers() {
  offeredItems.clear();
  weaponPoolTop = static_cast<int>(weaponPool.size()) - 1;
  for (const OfferSlot& s : offerSlots) {
    if (s.kind == 2) {
      if (!modOneWeaponPerKind) RemoveFromPool(weaponPool, weaponPoolTop, s.weaponId);
    } else if (s.kind == 1) {
      offeredItems.push_back(s.runItemId);
    }
  }
}

void RunShop::RerollWithGold() {
  // The free-choice shop re-rolls with the character's currency: one press is one re-roll.
  if (shopKind == 1) {
    RerollWithCharacterCurrency();
    return;
  }
  Player* player = LivePlayer();
  if (player == nullptr) return;
  // Read once, before anything changes: the same figure decides the refusal, the charge and which
  // counter moves below.
  const int price = GetRerollPrice();
  if (player->gold < price) {
    PlayRefusal();
    return;
  }
  ReturnCurrentOffers();
  player->AddGold(-price, 0.0f);
  // A re-roll keeps how the visit ends: a chained opening stays chained.
  OpenShop(true, false, false, 0, false, chainedOpen);
  // Only a paid re-roll raises rerollCount. With price 0 and freeRerolls 2, freeRerolls drops to 1
  // and rerollCount stays.
  if (price != 0) {
    ++rerollCount;
  } else if (freeRerolls > 0) {
    --freeRerolls;
  }
  shop_detail::SetNumber(rerollPriceText, kNumberKey, GetRerollPrice());
  ++rerollsTotal;
}

void RunShop::RerollWithCharacterCurrency() {
  // Integer division makes the first re-roll free and raises the cost at every second one: counts
  // 0, 1, 2, 3, 4 cost 0, 1, 1, 2, 2.
  const int cost = (rerollCount + 1) / 2;
  if (shop_currency::Get() < cost) {
    PlayRefusal();
    return;
  }
  shop_currency::Spend(cost);
  ReturnCurrentOffers();
  if (shopKind == 1) {
    weaponOfferCounts = {};
    // Clears the flags but keeps each list's length, so existing indices stay valid.
    for (auto& flags : ownedFlags) flags.assign(flags.size(), false);
  }
  ++rerollCount;
  OpenShop(true, false, false, 0, false, chainedOpen);
  // rerollCount has already risen here, so this is the cost of the next press: 2 after the third
  // re-roll.
  shop_detail::SetNumber(profileRerollText, kNumberKey, (rerollCount + 1) / 2);
  ++rerollsTotal;
}

void RunShop::RefreshPrices() {
  if (const Player* player = LivePlayer()) shop_detail::SetNumber(goldText, kNumberKey, player->gold);
  for (int i = 0; i < static_cast<int>(offerViews.size()) && i < kOfferCount; ++i) {
    OfferSlot& s = offerSlots[static_cast<size_t>(i)];
    int base = 0;
    if (s.kind == 2) base = GetWeaponPrice(s.weaponId, s.level, s.basePrice);
    if (s.kind == 1) base = GetItemPrice(s.runItemId, s.basePrice);
    // The halvings of the slot survive the new base price, truncated after each one.
    int m = base;
    // With base 25 and two factors of 0.5, m runs 25, 12, 6.
    for (float f : s.priceFactors) m = static_cast<int>(f * static_cast<float>(m));
    s.price = ApplyPriceDiscount(m, s.kind, true);
    // The second figure starts from base, so it leaves out the slot's own factors.
    if (ItemCard* view = offerViews[static_cast<size_t>(i)].get()) view->ShowPrice(s.price, ApplyPriceDiscount(base, s.kind, false));
  }
}

void RunShop::RefreshAfterPurchase() {
  if (modAutoBuy) return;
  if (statsPanel) statsPanel->RefreshStatRows();
  shop_detail::SetNumber(rerollPriceText, kNumberKey, GetRerollPrice());
  Refresh(false);
}

void RunShop::Refresh(bool keep_selection) {
  // With keep_selection set, neither the navigation nor the selected offer is touched; prices and
  // loadout are still redrawn.
  if (!keep_selection) {
    if (NavigationRegistry* navigation = GameState::navigation_registry.get()) navigation->RebuildAll();
    SelectFirstActiveOffer();
  }
  if (RunModifiers::FindActiveModifier(kModNoRegeneration).stat_key != 0) {
    for (int i = 0; i < kOfferCount; ++i) {
      for (int id : modifier64Items) {
        if (offerSlots[static_cast<size_t>(i)].runItemId != id) continue;
        ShowOfferUnavailable(i, true);
        if (IsLocked(i)) UnlockOffer(i, true, true);
      }
    }
  }
  RefreshPrices();
  RefreshLoadoutGrid();
}

void RunShop::RefreshDiscountTexts() {
  for (const engine::Ref<ItemCard>& view : offerViews)
    if (view) shop_detail::SetNumber(view->discount_label, kDiscountKey, discountCharges);
}

}  // namespace game
