// The run shop's one entry for showing the shop or renewing its offers: the layout for the
// screen's aspect, a new visit unless re-rolling, the texts, the rolls of every unlocked slot, the
// offer views and, under kModAutoBuy, the automated purchase.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/app/screen.h"
#include "engine/math/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_item_table.h"
#include "src/core/weapon_tables.h"
#include "src/hud/anim_object_player.h"
#include "src/hud/game_hud.h"
#include "src/hud/tooltip_panel.h"
#include "src/run/character_stats.h"
#include "src/run/item_pool.h"
#include "src/run/navigation_registry.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_shop.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

using shop_detail::LivePlayer;
using shop_detail::SetShown;

namespace {

// A stat_key of 0 in the record returned stands for no active modifier.
bool ModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The weapon's level row for an offer level 1..5 (the last row past the table; empty without one).
// The weapon's row of the level, read in place; null when the table has none.
const WeaponLevelRow* LevelRowOf(int weapon_id, int level) {
  const Player* player = LivePlayer();
  const WeaponItemTable* table = player != nullptr ? player->weapon_item_table.get() : nullptr;
  const WeaponItemRecord* record = table != nullptr ? table->map.live_map().Get(WeaponId{weapon_id}) : nullptr;
  if (record == nullptr || record->levels.empty()) return nullptr;
  // Offer levels start at 1 and rows at 0: level 3 reads row 2, level 0 is raised to row 0, and
  // level 7 in a table of five rows reads row 4.
  return &record->levels[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(record->levels.size()) - 1))];
}

}  // namespace

// Both a new visit and a re-roll run through here, and the order matters: modifier flags first,
// since modAutoBuy decides whether views are touched; then resets, the filtering of the pools, the
// rolls and last the prices. The purchase under modAutoBuy needs all of that done.
void RunShop::OpenShop(bool reroll_only, bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus,
                       bool force_top_rarity, bool chained_open) {
  chainedOpen = chained_open;
  ReadModifierFlags();
  Player* player = LivePlayer();
  if (!modAutoBuy) {
    // The cast comes before the division, or two whole numbers would give 1 or 2. 1920 x 1080
    // stays at the threshold, 2560 x 1080 gives about 2.37, and 1366 x 768 gives about 1.7786,
    // just enough for the fixed panel.
    const float ratio = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A 16:9 screen is not above the threshold in floats: only wider screens get the fixed panel.
    if (ratio > 1.7777778f) {
      narrowLayout = false;
      ApplyLayout(true, {0.5f, 0.5f}, {0.5f, 0.5f});
    } else {
      ApplyLayout(false, {0.0f, 0.0f}, {1.0f, 1.0f});
      // The exact comparison works because 1920 / 1200 and 1280 / 800 both round to the same float
      // as 1.6f. The flag must be set before RefreshLoadoutGrid, which picks its multiplier of 2
      // or 5 from it.
      narrowLayout = ratio == 1.6f;
    }
    openingDelayActive = true;
    SetShown(openingCover, true);
    // A re-roll is the same visit: a lock paid before it can still be taken back.
    if (!reroll_only) ++visitCount;
    if (statsPanel) {
      statsPanel->BuildRows(-1);
      statsPanel->RefreshStatRows();
    }
    if (tooltip) tooltip->Hide();
    cellSelected = false;
    // SelectCell may have switched this button off while the details card was open; without this
    // step the cell could not be clicked in the renewed shop.
    if (selectedCell) {
      if (engine::Ref<engine::Selectable> button = selectedCell->GetComponent<engine::Selectable>()) button->set_interactable(true);
    }
    if (detailCard) detailCard->game_object()->SetActive(false);
    SetShown(detailFrame, false);
    HideSecondaryTooltip();
    HideSecondaryPanel();
    ResetCellHighlights();
  }
  InitOfferFlags();
  RefreshDiscountTexts();
  if (player != nullptr) {
    // Level-ups still queued are shown beside the level, except in a chained opening, which shows
    // the level alone. Only when none are queued is the HUD's prompt hidden and the flush flag
    // cleared.
    if (player->queued_level_ups > 0) {
      if (chainedOpen) {
        shop_detail::SetNumber(levelText, kLevelKey, player->level);
      } else {
        shop_detail::SetArgument(levelText, kLevelKey,
                                 std::to_string(player->level) + kLevelPendingOpen + std::to_string(player->queued_level_ups) +
                                     kLevelPendingClose);
      }
    } else {
      shop_detail::SetNumber(levelText, kLevelKey, player->level);
      if (player->hud) player->hud->HideShopPrompt();
      player->flush_queued_level_ups = false;
    }
    player->UpdateLevelScaledLimits();
    if (player->item_pool) player->item_pool->ResetEntryStates();
  }
  if (!modAutoBuy) {
    for (int i = 0; i < static_cast<int>(offerViews.size()); ++i) ResetOfferView(i);
    cardAnimationsOn = !GameState::options.option_flag_10;  // the option that turns the card reveals off
    if (cardAnimationsOn) {
      // Everything animated is made transparent before any animation restarts, so that no card
      // shows in full ahead of its reveal.
      for (const engine::Ref<AnimObjectPlayer>& animator : cardAnimators) {
        if (!animator) continue;
        for (AnimObjectPlayer::AnimObject& entry : animator->entries)
          if (entry.canvas_group) entry.canvas_group->set_alpha(0.0f);
      }
      for (int i = 0; i < static_cast<int>(cardAnimators.size()); ++i) ResetCardAnimation(i);
    }
  }
  // Only a new visit makes the whole pools live again. A re-roll keeps the tops where they are, so
  // weapons taken out earlier in the visit stay out, and offeredItems goes on growing across the
  // re-rolls.
  if (!reroll_only) {
    offeredItems.clear();
    rolledWeapons.clear();
    // The top is the index of the last live entry, so an array of 30 ids starts at 29 and an empty
    // one at -1, which the rolls read as nothing to offer.
    weaponPoolTop = static_cast<int>(weaponPool.size()) - 1;
    upgradePoolTop = static_cast<int>(upgradePool.size()) - 1;
    purchaseLimit = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModShopPurchaseLimit, true));
    // Free re-rolls are renewed only when used up: 2 left over stay 2, whatever the modifier
    // grants, and do not add up from visit to visit.
    if (freeRerolls == 0) freeRerolls = static_cast<int>(RunModifiers::GetModifiedStat(0.0f, kModFreeRerolls, true));
    // Without a limit purchasesLeft keeps its old value, so it counts only while purchaseLimit is
    // above 0.
    if (purchaseLimit > 0) purchasesLeft = purchaseLimit;
  }
  if (shopKind == 1) {
    weaponOfferCounts = {};
    // An owned flag survives only when a locked offer still holds that very weapon. The others are
    // cleared, on re-rolls too, so that their weapons can be offered as upgrades again;
    // FilterUpgradePool leaves out flagged copies.
    for (int g = 0; g < kGroupCount; ++g) {
      auto& flags = ownedFlags[static_cast<size_t>(g)];
      for (size_t j = 0; j < flags.size(); ++j) {
        const WeaponBase* held = player != nullptr ? shop_detail::HeldAt(*player, g, static_cast<int>(j)) : nullptr;
        bool kept = false;
        for (int i = 0; i < kOfferCount && held != nullptr; ++i)
          if (IsLocked(i) && offerSlots[static_cast<size_t>(i)].ownedWeapon.get() == held) kept = true;
        // The old flag is part of the condition, so this pass can clear a flag but never set one.
        flags[j] = kept && flags[j];
      }
    }
    for (size_t i = 0; i < offerViews.size(); ++i) {
      if (ItemCard* view = offerViews[i].get())
        for (const engine::Ref<engine::GameObject>& object : view->kind_one_hidden) SetShown(object, false);
      if (i < offerSlots.size()) offerSlots[i].filled = false;
    }
    SetShown(kind1Hide, false);
    SetShown(kind1Show, true);
    if (goldText) {
      if (engine::Ref<engine::Transform> parent = goldText->transform()->parent()) parent->game_object()->SetActive(false);
    }
  }
  if (!modAutoBuy) {
    RefreshLoadoutGrid();
    if (player != nullptr) shop_detail::SetNumber(goldText, kNumberKey, player->gold);
    shop_detail::SetNumber(rerollPriceText, kNumberKey, GetRerollPrice());
    // In variant B the number rises every second re-roll: counts 0, 1, 2, 3 show 0, 1, 1, 2.
    // Variant A copies the text of the re-roll price, which therefore has to be written first.
    if (GameState::IsVariantB()) {
      shop_detail::SetNumber(profileRerollText, kNumberKey, (rerollCount + 1) / 2);
    } else if (profileRerollText && rerollPriceText) {
      profileRerollText->set_text(rerollPriceText->text());
    }
    // Navigation is rebuilt before an offer is selected, so the selection starts from the current
    // links.
    if (NavigationRegistry* navigation = GameState::navigation_registry.get()) navigation->RebuildAll();
    SelectFirstActiveOffer();
  }
  // RollWeapon draws straight from the live part of the pools, so unwanted weapons must be gone
  // before the first slot is rolled.
  FilterPools(false, false);
  RollSlots(kind_one_flag_a, kind_one_flag_b, rarity_bonus, force_top_rarity);
  ++visitRolls;
  // In shop kind 1 the rolls leave the cards unfilled; the shuffle draws them once each offer has
  // its final place.
  if (shopKind == 1) ShuffleKindOneOffers();
  RefreshPrices();
  if (modAutoBuy) {
    AutomatedPurchase();
    return;
  }
  gcCountdown = 2;
}

// n is the place in the rolling order and slot is the card being filled. Shop kind 0 mixes the
// order, so a rule tied to n falls on a random card; the other kinds roll cards 0 to 3 in turn.
void RunShop::RollSlots(bool kind_one_flag_a, bool kind_one_flag_b, int rarity_bonus, bool force_top_rarity) {
  std::array<int, kOfferCount> order{0, 1, 2, 3};
  if (shopKind == 0) {
    for (int i = 0; i < kOfferCount; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(engine::Random::Range(0, kOfferCount))]);
  }
  for (int n = 0; n < kOfferCount; ++n) {
    const int slot = order[static_cast<size_t>(n)];
    // A locked slot keeps its whole offer, yet it still uses up its place n in the order.
    if (IsLocked(slot)) continue;
    OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
    s.luckBumps = 0;
    int kind = 1;
    if (shopKind == 0) {
      kind = ChooseStandardSlot(n, slot);
    } else if (shopKind == 1) {
      kind = ChooseKindOneSlot(n, slot, kind_one_flag_a, kind_one_flag_b);
    } else {
      kind = ChooseStationSlot(n, slot);
    }
    // A weapon offered twice among the first slots is not offered a third time.
    for (int i = 0; i < n; ++i) {
      const OfferSlot& si = offerSlots[static_cast<size_t>(i)];
      if (si.kind != 2) continue;
      int same = 0;
      for (int j = 0; j < n; ++j) {
        const OfferSlot& sj = offerSlots[static_cast<size_t>(j)];
        if (sj.kind == 2 && sj.weaponId == si.weaponId) ++same;
      }
      if (same == 2 && !modOneWeaponPerKind) RemoveFromPool(weaponPool, weaponPoolTop, si.weaponId);
    }
    if (shopKind == 1) {
      // The fourth roll of shop kind 1 is meant for an upgrade. With no upgrade left it becomes a
      // run item even if new weapons remain; an earlier roll does so only when both pools are
      // empty.
      if (upgradePoolTop < 0 && (n == 3 || weaponPoolTop < 0)) kind = 1;
    } else if (weaponPoolTop < 0) {
      kind = 1;
    }
    // A forced top rarity applies to run items alone, so it overrides a weapon choice as well.
    if (force_top_rarity || kind != 2) {
      RollRunItem(slot, rarity_bonus, force_top_rarity);
    } else {
      RollWeapon(n, slot);
      // A weapon roll with nothing to offer becomes a run-item offer, as empty pools do.
      if (s.kind != 2) RollRunItem(slot, rarity_bonus, force_top_rarity);
    }
    s.filled = true;
  }
}

void RunShop::RollWeapon(int order, int slot) {
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  // The kind stays 0 until the offer is complete. Each early return below leaves it so, and
  // RollSlots takes that as its sign to roll a run item instead.
  s.kind = 0;
  // A new-weapon offer raises no held weapon: the slot's upgrade of an earlier roll is forgotten,
  // or buying it without a free place would level that weapon.
  s.isUpgrade = false;
  s.ownedWeapon = {};
  Player* player = LivePlayer();
  int weapon = kNoWeapon;
  // The upper bound of a whole-number range is exclusive, hence top + 1: a top of 0 still gives
  // entry 0.
  if (weaponPoolTop >= 0) weapon = weaponPool[static_cast<size_t>(engine::Random::Range(0, weaponPoolTop + 1))];
  engine::Ref<WeaponBase> held;
  // The fourth roll takes an upgrade if there is one, and earlier rolls do so once no new weapon
  // is left. If no candidate comes back, the new weapon drawn above stands.
  if (shopKind == 1 && ((order == 3 && upgradePoolTop >= 0) || weaponPoolTop < 0)) {
    held = PickUpgradeCandidate(upgradePool, upgradePoolTop);
    if (held) {
      weapon = held->type_id;
      s.isUpgrade = true;
      s.ownedWeapon = held;
    }
  }
  // An empty pool has no weapon to give: entry 0 of the array is not an offer.
  if (weapon == kNoWeapon) return;
  std::array<float, 5> weights{};
  ItemPool::SetRarityWeights(weights, player != nullptr ? player->level : 0, CharacterStats::GetShopRaritySwitch());
  // The weights are cut from the upper end of the draw. With w1 to w4 at 0.30, 0.15, 0.08 and 0.02
  // the limits are 0.98, 0.90, 0.75 and 0.45: a draw of 0.93 gives level 4, 0.6 gives level 2 and
  // 0.2 gives level 1.
  const float w1 = weights[1], w2 = weights[2], w3 = weights[3], w4 = weights[4];
  const float r = engine::Random::value();
  int level = 1;
  int over_level = 0;
  if (shopKind != 1) {
    if (ModifierActive(kModEvenRarity)) {
      level = engine::Random::Range(1, 6);
    } else {
      // This weapon is kept only on a draw that gives level 5. Otherwise id 22 leaves the pool and
      // another weapon is drawn with the same r, so the replacement gets at most level 4 from the
      // weights.
      if (weapon == kWeaponWideBeam && r <= 1.0f - w4) {
        RemoveFromPool(weaponPool, weaponPoolTop, 22);
        if (weaponPoolTop < 0) return;
        weapon = weaponPool[static_cast<size_t>(engine::Random::Range(0, weaponPoolTop + 1))];
      }
      if (r > 1.0f - w4) {
        level = 5;
      } else if (r > 1.0f - w4 - w3) {
        level = 4;
      } else if (r > 1.0f - w4 - w3 - w2) {
        level = 3;
      } else if (r > 1.0f - w4 - w3 - w2 - w1) {
        level = 2;
      } else {
        // Level 1, also for a draw at or below 1 - (w0 + ... + w4): a level 0 has no level row.
        level = 1;
      }
    }
  } else if (s.isUpgrade) {
    rolledWeapons.push_back(weapon);
    // The held level starts at 0, so this is the weapon's present level counted from 1: a stored 2
    // gives 3, and FillWeaponView adds the step being sold. A stored 4 with two applications gives
    // level 5 and over_level 3.
    level = held->level + 1;
    if (level >= 5) {
      level = 5;
      over_level = held->upgrade_applications + 1;
    }
  }
  if (!GameState::IsVariantB() && weapon == kWeaponWideBeam) level = 5;
  if (level < 4 && player != nullptr) {
    // A capped stat of 50 gives a chance of 0.5 per step in variant B and 0.1 in variant A. Steps
    // follow each other until one draw fails, so two steps in variant A come at about 0.01.
    const float luck = static_cast<float>(player->GetCappedIntStat(false)) * (GameState::IsVariantB() ? 0.01f : 0.002f);
    // An upgrade stops at 4 because its card shows one level more, which makes 5. A level already
    // at the bound is left alone.
    const int bound = CharacterStats::GetShopRaritySwitch() ? 3 : (s.isUpgrade ? 4 : 5);
    while (level < bound && engine::Random::Range(0.0f, 0.99f) < luck) {
      ++level;
      if (shopKind == 1) ++s.luckBumps;
    }
  }
  const int extra = modFixedPrices ? RandomFixedPrice() : 0;
  s.basePrice = GetWeaponPrice(weapon, level, extra);
  // The undiscounted price is kept beside the reduced one. The second argument matches the offer's
  // kind, 2 for weapons and 1 for run items.
  s.price = ApplyPriceDiscount(s.basePrice, 2, true);
  s.weaponId = weapon;
  s.level = level;
  s.sold = false;
  s.kind = 2;
  // The run item of an earlier roll must be wiped: ExclusionOf takes any slot with a nonzero
  // runItemId for a run-item offer.
  s.runItemId = 0;
  s.overLevel = over_level;
  if (shopKind != 1) FillWeaponView(slot);
  // The weapon just offered stays in the pool while the others of its kind leave, so later slots
  // of this roll cannot offer a rival of the same kind.
  if (modOneWeaponPerKind) RemoveWeaponsOfKind(WeaponKindOf(weapon), weapon, false, false);
  ++weaponOfferCounts[static_cast<size_t>(weapon)];
}

void RunShop::FillWeaponView(int slot) {
  if (slot < 0 || slot >= static_cast<int>(offerViews.size()) || !offerViews[static_cast<size_t>(slot)]) return;
  const OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  // The shop's kept box: its row's list keeps its room from offer to offer.
  LevelUpBoxData& box = weaponBox;
  // The list is moved out before the box is reset and then put back, still with the last offer's
  // entries. That is why the branch without a level row has to clear it, or the card would show
  // another weapon's upgrades.
  std::vector<UpgradeCount> upgrades = std::move(box.level_row.upgrades);
  box = LevelUpBoxData{};
  box.level_row.upgrades = std::move(upgrades);
  box.weapon = s.weaponId;
  // An upgrade shows the level it leads to: a slot level of 3 reads 4, and 5 stays 5. The level
  // row is chosen by this shown level, not by the slot's.
  box.level = s.isUpgrade ? std::min(5, s.level + 1) : s.level;
  if (const WeaponLevelRow* row = LevelRowOf(s.weaponId, box.level)) {
    box.level_row.merge_with_previous = row->merge_with_previous;
    box.level_row.upgrades.assign(row->upgrades.begin(), row->upgrades.end());
    box.level_row.stats = row->stats;
  } else {
    box.level_row.upgrades.clear();
  }
  box.price = s.price;
  box.is_upgrade = s.isUpgrade;
  box.over_level = std::max(0, s.overLevel);
  box.levels_gained = shopKind == 1 ? s.luckBumps : 0;
  offerViews[static_cast<size_t>(slot)]->Fill(box, false);
}

void RunShop::RollRunItem(int slot, int rarity_bonus, bool force_top_rarity) {
  OfferSlot& s = offerSlots[static_cast<size_t>(slot)];
  Player* player = LivePlayer();
  // As in RollWeapon, 0 marks a slot without an offer, and it remains when there is no player or
  // item pool.
  s.kind = 0;
  if (player == nullptr || !player->item_pool) return;
  const int id = player->item_pool->RollItem(&offeredItems, false, nullptr, rarity_bonus, force_top_rarity);
  const RunItemDataTable* table = GameState::run_item_table.get();
  const RunItemData& record = RunItemDataTable::Record(table, RunItemId{id});
  const int extra = modFixedPrices ? RandomFixedPrice() : 0;
  s.basePrice = GetItemPrice(id, extra);
  s.sold = false;
  s.kind = 1;
  s.price = ApplyPriceDiscount(s.basePrice, 1, true);
  s.runItemId = id;
  // The weapon fields are reset so that nothing of an earlier weapon offer lingers. OpenShop
  // compares ownedWeapon of locked slots with the held weapons, and a stale one would keep an
  // owned flag alive.
  s.weaponId = kNoWeapon;
  s.isUpgrade = false;
  s.ownedWeapon = {};
  s.overLevel = 0;
  if (shopKind != 1 && slot < static_cast<int>(offerViews.size()) && offerViews[static_cast<size_t>(slot)])
    offerViews[static_cast<size_t>(slot)]->FillCompact(record, s.price, id);
  // The id is added after its own roll, so the next roll receives it in the list.
  offeredItems.push_back(id);
}

// Without this step the upgrade of the fourth roll would always lie on the last card. Both slots
// of a swap must be unlocked, so a locked offer never changes its card, though its view is filled
// again with the others.
void RunShop::ShuffleKindOneOffers() {
  for (int i = 0; i < kOfferCount; ++i) {
    const int j = engine::Random::Range(0, kOfferCount);
    if (!IsLocked(i) && !IsLocked(j)) std::swap(offerSlots[static_cast<size_t>(i)], offerSlots[static_cast<size_t>(j)]);
  }
  const RunItemDataTable* table = GameState::run_item_table.get();
  for (int i = 0; i < kOfferCount && i < static_cast<int>(offerViews.size()); ++i) {
    const OfferSlot& s = offerSlots[static_cast<size_t>(i)];
    if (s.kind == 2) {
      FillWeaponView(i);
    } else if (s.kind == 1 && offerViews[static_cast<size_t>(i)]) {
      offerViews[static_cast<size_t>(i)]->FillCompact(RunItemDataTable::Record(table, RunItemId{s.runItemId}), s.price, s.runItemId);
    }
  }
}

// Picks one of the four slots at random, without looking at its kind or price.
void RunShop::AutomatedPurchase() { Buy(engine::Random::Range(0, kOfferCount)); }

// With fixed_size the two anchors passed in are ignored and the panel is a centred 1920 x 1080.
// Otherwise zero offsets pin its edges to the anchors, so (0, 0) to (1, 1) fills the parent.
void RunShop::ApplyLayout(bool fixed_size, engine::Vector2 anchor_min, engine::Vector2 anchor_max) {
  engine::RectTransform* rect = rootRect.get();
  if (rect == nullptr) return;
  if (fixed_size) {
    rect->set_anchor_min({0.5f, 0.5f});
    rect->set_anchor_max({0.5f, 0.5f});
    rect->set_pivot({0.5f, 0.5f});
    rect->set_size_delta({1920.0f, 1080.0f});
    return;
  }
  rect->set_anchor_min(anchor_min);
  rect->set_anchor_max(anchor_max);
  rect->set_pivot({0.5f, 0.5f});
  rect->set_offset_min({0.0f, 0.0f});
  rect->set_offset_max({0.0f, 0.0f});
}

void RunShop::ResetOfferView(int slot) {
  if (slot < 0 || slot >= static_cast<int>(offerViews.size())) return;
  ItemCard* view = offerViews[static_cast<size_t>(slot)].get();
  if (view == nullptr) return;
  if (view->unavailable_cover) {
    view->unavailable_cover->SetActive(false);
    SetShown(shop_detail::ChildObject(view->unavailable_cover->transform(), 0), false);
  }
  // The buttons of a locked offer are left as they are. The cover, the buy object and the sold
  // mark are reset for locked and unlocked offers alike.
  if (!IsLocked(slot)) {
    for (const engine::Ref<engine::Button>& button : {view->halve_button, view->lock_button, view->banish_button})
      if (button) button->game_object()->SetActive(true);
  }
  SetShown(shop_detail::BuyObject(*view), true);
  SetShown(view->sold_mark, false);
}

// An index out of range or an empty entry is ignored, so callers can loop over the list without
// checks of their own.
void RunShop::ResetCardAnimation(int index) {
  if (index < 0 || index >= static_cast<int>(cardAnimators.size()) || !cardAnimators[static_cast<size_t>(index)]) return;
  cardAnimators[static_cast<size_t>(index)]->Restart();
}

void RunShop::ResetCardAnimationState(int index) {
  if (index < 0 || index >= static_cast<int>(cardAnimators.size()) || !cardAnimators[static_cast<size_t>(index)]) return;
  cardAnimators[static_cast<size_t>(index)]->ResetAll();
}

}  // namespace game
