// Offer locks and the undoing of a banish. Both cost a free charge in variant A and the selected
// character's currency in variant B, at a price that rises by one step per use: the uses of a run
// cost 0, 1, 1, 2, 2, 3, ... (step / 2 with the step starting at 1), and a refund takes the last
// step back.
#include <algorithm>

#include "src/core/game_state.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_currency.h"
#include "src/run_ui/run_shop_detail.h"

namespace game {

using shop_detail::SetShown;

bool RunShop::IsLocked(int slot) const {
  return slot >= 0 && static_cast<size_t>(slot) < offerLocked.size() && offerLocked[static_cast<size_t>(slot)];
}

ExclusionEntry RunShop::ExclusionOf(int slot) const {
  const OfferSlot& s = offerSlots[static_cast<size_t>(std::clamp(slot, 0, kOfferCount - 1))];
  return ExclusionEntry{s.runItemId != 0 ? kNoWeapon : s.weaponId, s.runItemId};
}

namespace {

void ShowMark(const RunShop& shop, int slot, engine::Ref<engine::GameObject> ItemCard::*mark, bool shown) {
  if (slot < 0 || static_cast<size_t>(slot) >= shop.offerViews.size()) return;
  if (const ItemCard* view = shop.offerViews[static_cast<size_t>(slot)].get()) SetShown(view->*mark, shown);
}

// Both price steps start here; a refund never takes one lower, so no price shows below zero and no
// refund pays more than was spent.
constexpr int kFirstPriceStep = 1;

void RefundPriceStep(int& step) {
  if (step <= kFirstPriceStep) return;
  --step;
  shop_currency::Add(step / 2);
}

}  // namespace

void RunShop::ToggleOfferLock(int slot) {
  if (IsLocked(slot)) {
    UnlockOffer(slot, true, false);
  } else {
    LockOffer(slot, true);
  }
}

void RunShop::LockOffer(int slot, bool pay) {
  // The lock arrays exist from the first opening of the run.
  if (slot < 0 || static_cast<size_t>(slot) >= offerLocked.size() || slot >= kOfferCount) return;
  if (pay && std::find(exclusions.begin(), exclusions.end(), ExclusionOf(slot)) != exclusions.end()) UnbanishOffer(slot, true);
  if (static_cast<size_t>(slot) < lockReleased.size() && lockReleased[static_cast<size_t>(slot)]) {
    offerLocked[static_cast<size_t>(slot)] = true;
    ShowMark(*this, slot, &ItemCard::lock_mark, true);
    return;
  }
  const bool variant_b = GameState::IsVariantB();
  if (variant_b ? shop_currency::Get() < lockPriceStep / 2 : lockCharges <= 0) return;
  if (pay) {
    if (variant_b) {
      shop_currency::Spend(lockPriceStep / 2);
      ++lockPriceStep;
    } else {
      --lockCharges;
    }
    lockVisit[static_cast<size_t>(slot)] = visitCount;
  }
  offerLocked[static_cast<size_t>(slot)] = true;
  ShowMark(*this, slot, &ItemCard::lock_mark, true);
  RefreshLockTexts();
}

void RunShop::UnlockOffer(int slot, bool refund, bool force) {
  if (slot < 0 || static_cast<size_t>(slot) >= offerLocked.size()) return;
  if (!force && lockVisit[static_cast<size_t>(slot)] != visitCount) return;
  const bool released = static_cast<size_t>(slot) < lockReleased.size() && lockReleased[static_cast<size_t>(slot)];
  if (refund && !released) {
    if (GameState::IsVariantB()) {
      RefundPriceStep(lockPriceStep);
    } else {
      ++lockCharges;
    }
  }
  offerLocked[static_cast<size_t>(slot)] = false;
  ShowMark(*this, slot, &ItemCard::lock_mark, false);
  RefreshLockTexts();
}

void RunShop::UnbanishOffer(int slot, bool refund) {
  if (slot < 0 || slot >= kOfferCount) return;
  // The lock a banish of this visit released comes back at no cost.
  if (static_cast<size_t>(slot) < lockReleased.size() && lockReleased[static_cast<size_t>(slot)]) LockOffer(slot, false);
  // Only a banish that is still in force is refunded: two cards of one roll can offer the same
  // weapon and share its exclusion entry, which the first undo has already taken back.
  const ExclusionEntry entry = ExclusionOf(slot);
  const auto it = std::find(exclusions.begin(), exclusions.end(), entry);
  if (it != exclusions.end()) {
    exclusions.erase(it);
    if (refund) {
      if (GameState::IsVariantB()) {
        RefundPriceStep(banishPriceStep);
      } else {
        ++banishCharges;
      }
    }
  }
  ShowBanishMarks(entry, false);
  RefreshLockTexts();
}

void RunShop::ShowBanishMarks(const ExclusionEntry& entry, bool shown) {
  for (int slot = 0; slot < kOfferCount && static_cast<size_t>(slot) < offerViews.size(); ++slot)
    if (ExclusionOf(slot) == entry) ShowMark(*this, slot, &ItemCard::banish_mark, shown);
}

void RunShop::RefreshLockTexts() {
  const bool variant_b = GameState::IsVariantB();
  for (const engine::Ref<ItemCard>& view : offerViews) {
    if (!view) continue;
    if (variant_b) {
      shop_detail::SetNumber(view->lock_label, kNumberKey, lockPriceStep / 2);
      shop_detail::SetNumber(view->banish_label, kNumberKey, banishPriceStep / 2);
    } else {
      shop_detail::SetNumber(view->lock_label, kChargesKey, lockCharges);
      shop_detail::SetNumber(view->banish_label, kChargesKey, banishCharges);
    }
  }
  shop_detail::SetNumber(currencyText, kNumberKey, shop_currency::Get());
}

}  // namespace game
