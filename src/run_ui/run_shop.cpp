// The run shop's data, its engine messages, the close of a visit and the small resets of
// highlights and panels.
#include "src/run_ui/run_shop.h"

#include <algorithm>
#include <cstddef>

#include "engine/app/gc.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/selectable.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/run_effect.h"
#include "src/core/run_item_table.h"
#include "src/hud/anim_object_player.h"
#include "src/hud/game_hud.h"
#include "src/hud/stat_row_widget.h"
#include "src/hud/tooltip_panel.h"
#include "src/profile/achievement_registry.h"
#include "src/profile/meta_upgrades.h"
#include "src/profile/unlock_registry.h"
#include "src/run/item_pool.h"
#include "src/run/run_modifiers.h"
#include "src/run/stats_panel.h"
#include "src/run_ui/item_card.h"
#include "src/run_ui/loadout_slot_cell.h"
#include "src/run_ui/run_item_tooltip_trigger.h"
#include "src/run_ui/run_shop_detail.h"
#include "src/scene/player.h"
#include "src/weapons/weapon_base.h"

namespace game {

ENGINE_COMPONENT(RunShop);

const engine::FieldTable<RunShop> RunShop::fields{
    {"shopKind", &RunShop::shopKind},
    {"offerViews", &RunShop::offerViews},
    {"shopPanel", &RunShop::shopPanel},
    {"loadoutRows", &RunShop::loadoutRows},
    {"iconRowParent", &RunShop::iconRowParent},
    {"iconPrefab", &RunShop::iconPrefab},
    {"skipSecondRoll", &RunShop::skipSecondRoll},
    {"rerollPriceText", &RunShop::rerollPriceText},
    {"profileRerollText", &RunShop::profileRerollText},
    {"currencyText", &RunShop::currencyText},
    {"kind1Hide", &RunShop::kind1Hide},
    {"kind1Show", &RunShop::kind1Show},
    {"stationHint", &RunShop::stationHint},
    {"goldText", &RunShop::goldText},
    {"detailCard", &RunShop::detailCard},
    {"detailFrame", &RunShop::detailFrame},
    {"statsPanel", &RunShop::statsPanel},
    {"tooltip", &RunShop::tooltip},
    {"secondaryTooltip", &RunShop::secondaryTooltip},
    {"levelUpPrompt", &RunShop::levelUpPrompt},
    {"levelText", &RunShop::levelText},
    {"rarityColors", &RunShop::rarityColors},
    {"animatedGraphic", &RunShop::animatedGraphic},
    {"rootRect", &RunShop::rootRect},
    {"defaultSelection", &RunShop::defaultSelection},
    {"modifier64Items", &RunShop::modifier64Items},
    {"openingCover", &RunShop::openingCover},
    {"openingDelay", &RunShop::openingDelay},
    {"animatedMaterial", &RunShop::animatedMaterial},
    {"cardAnimators", &RunShop::cardAnimators},
};

const engine::MessageTable<RunShop> RunShop::messages{
    {"Buy", &RunShop::Buy},
    {"HalvePrice", &RunShop::HalvePrice},
    {"ToggleOfferLock", &RunShop::ToggleOfferLock},
    {"ToggleBanish", &RunShop::ToggleBanish},
    {"BuyLevel", &RunShop::BuyLevel},
    {"RerollWithGold", &RunShop::RerollWithGold},
    {"HighlightOfferWeapon", &RunShop::HighlightOfferWeapon},
    {"ResetCardAnimationState", &RunShop::ResetCardAnimationState},
    {"HideTooltipAndDetails", &RunShop::HideTooltipAndDetails},
    {"HideSecondaryTooltip", &RunShop::HideSecondaryTooltip},
    {"BuyForSelectedCell", &RunShop::BuyForSelectedCell},
    {"CloseShop", &RunShop::CloseShop},
};

using shop_detail::LivePlayer;
using shop_detail::SetShown;

void RunShop::Awake() {
  weaponPool.assign(kNoWeapon, 0);
  upgradePool.assign(kNoWeapon, 0);
  // Both pools start with every id from 0 to kNoWeapon - 1, each at its own index. The tops hold
  // the index of the last entry, not the number of entries.
  for (int i = 0; i < kNoWeapon; ++i) weaponPool[static_cast<size_t>(i)] = upgradePool[static_cast<size_t>(i)] = i;
  weaponPoolTop = upgradePoolTop = kNoWeapon - 1;
  offerSlots = {};
  for (OfferSlot& s : offerSlots) s.priceFactors.reserve(10);
  shopIconSlots.assign(kIconSlotCount, UIRunItemSlot{});
  hudIconSlots.assign(kIconSlotCount, UIRunItemSlot{});
  weaponOfferCounts = {};
  offeredItems.clear();
  offeredItems.reserve(kOfferCount);
  weaponsBoughtPerGroup = {};
  // The graphic gets its own copy, because Update writes the time into the material every frame
  // and would otherwise change the shared one.
  if (animatedGraphic && animatedMaterial) animatedGraphic->set_material(engine::Object::Instantiate(animatedMaterial));
  rolledWeapons.clear();
  rolledWeapons.reserve(kNoWeapon);
  // A level row lists at most a few upgrades; the locks and their visits are one per offer view.
  weaponBox.level_row.upgrades.reserve(kLevelRowRoom);
  offerLocked.reserve(offerViews.size());
  lockReleased.reserve(offerViews.size());
  lockVisit.reserve(offerViews.size());
  // The exclusions: the nine items a modifier bars and the offers banished over a run.
  exclusions.reserve(kExclusionRoom);
  if (statsPanel) statsPanel->ReserveRows();
  // The free-choice shop buys with a click on the whole card.
  if (shopKind == 1) {
    // Limited by both the views present and kOfferCount, so a scene with fewer or more cards than
    // offers is handled.
    for (int k = 0; k < static_cast<int>(offerViews.size()) && k < kOfferCount; ++k) {
      ItemCard* view = offerViews[static_cast<size_t>(k)].get();
      if (view == nullptr || !view->card_button) continue;
      view->card_button->set_enabled(true);
      engine::Ref<RunShop> self(this);
      view->card_button->on_click().AddListener([self, k] {
        if (self) self->Buy(k);
      });
    }
    if (ItemCard* card = detailCard.get()) {
      for (const engine::Ref<engine::Button>& button : card->detail_buttons)
        if (button) button->game_object()->SetActive(false);
      if (!card->stat_rows.empty() && card->stat_rows[0]) {
        // The whole block of stat rows is hidden through the parent of its first row.
        if (engine::Ref<engine::Transform> parent = card->stat_rows[0]->transform()->parent()) parent->game_object()->SetActive(false);
      }
      for (const engine::Ref<engine::GameObject>& object : card->kind_one_hidden) SetShown(object, false);
    }
  }
  banishPriceStep = 1;
  lockPriceStep = 1;
}

void RunShop::Start() {
  if (profileRerollText) {
    const bool variant_b = GameState::IsVariantB();
    // Exactly one of the two children is hidden: child 1 in variant B, child 0 otherwise.
    SetShown(shop_detail::ChildObject(profileRerollText->transform(), variant_b ? 1 : 0), false);
    if (!variant_b && currencyText) {
      if (engine::Ref<engine::Transform> parent = currencyText->transform()->parent()) parent->game_object()->SetActive(false);
    }
  }
  Player* player = LivePlayer();
  // Everything below needs the player, so without one the discount charges are not set and no icon
  // slots are created.
  if (player == nullptr) return;
  discountCharges = Player::GetMetaLevelPlusOne();
  if (!iconPrefab) return;
  const GameHud* hud = player->hud.get();
  engine::Ref<engine::Transform> hud_row;
  // Stays empty without a HUD; the loop at the end then creates the shop's icons only.
  if (hud != nullptr) hud_row = GameState::IsVariantB() ? hud->runItemIconsB : hud->runItemIconsA;
  // Each slot's tooltip texts get their room at the load, since the slots are refilled with other
  // items at every sale: the body key the longest text key's, the title twice a long item name's.
  constexpr std::size_t title_room = 64;
  std::size_t body_room = 0;
  if (const RunItemDataTable* table = GameState::run_item_table.get()) {
    for (RunItemId id : table->GetIdList()) body_room = std::max(body_room, RunItemDataTable::Record(table, id).text.size());
  }
  // Builds one hidden icon under the given parent and keeps references to its object, its image
  // (on child 0) and its tooltip trigger. An icon without a trigger is still usable, which is why
  // the reserves are guarded.
  auto make_slot = [this, body_room](engine::Ref<engine::Transform> parent) {
    UIRunItemSlot slot;
    engine::Ref<engine::GameObject> clone = engine::Object::Instantiate(iconPrefab, parent, false);
    slot.slot_object = clone;
    if (engine::Ref<engine::Transform> child = shop_detail::Child(clone->transform(), 0)) slot.run_item_image = child->GetComponent<engine::Image>();
    slot.count_label = clone->GetComponent<RunItemTooltipTrigger>();
    if (slot.count_label) {
      slot.count_label->title.reserve(title_room);
      slot.count_label->body_key.reserve(body_room);
    }
    clone->SetActive(false);
    return slot;
  };
  for (int i = 0; i < kIconSlotCount; ++i) {
    shopIconSlots[static_cast<size_t>(i)] = make_slot(iconRowParent);
    if (hud_row) hudIconSlots[static_cast<size_t>(i)] = make_slot(hud_row);
  }
}

// The upper part runs even while the game is paused: garbage collection, the material's time, the
// opening delay and the first-update notice. Only the station handling below it needs running game
// time and shopKind 2.
void RunShop::Update() {
  // Collects once, in the update where the countdown reaches 0: a value of 2 collects on the
  // second update. At 0 the first test fails, so it neither goes negative nor repeats.
  if (gcCountdown > 0 && --gcCountdown == 0) engine::GC::Collect();
  if (animatedGraphic) {
    if (engine::Ref<engine::Material> material = animatedGraphic->material()) material->SetFloat(kTimeProperty, engine::Time::unscaled_time());
  }
  // While this delay runs, CloseShop refuses to act. It counts unscaled time so that it can finish
  // with the game's time scale at 0; otherwise the shop could not be closed.
  if (openingDelayActive) {
    openingElapsed += engine::Time::unscaled_delta_time();
    if (openingElapsed >= openingDelay) {
      openingDelayActive = false;
      SetShown(openingCover, false);
      openingElapsed = 0.0f;
    }
  }
  if (!startedOnce) {
    startedOnce = true;
    // The owners are told before the flags are read, so that the reading includes what they change
    // in answer to the event.
    RunModifiers::NotifyModifierOwners(RunEvent::ShopShown);
    ReadModifierFlags();
  }
  if (engine::Time::time_scale() == 0.0f || shopKind != 2) return;
  // A station: a second shop placed in the level that opens the player's shop.
  LevelPoints* points = GameState::level_points.get();
  if (points == nullptr || points->shop_stations.empty()) return;
  Player* player = LivePlayer();
  for (const engine::Ref<engine::Transform>& station : points->shop_stations) {
    if (!station) continue;
    station->game_object()->SetActive(true);
    if (player == nullptr || !player->shop) continue;
    const engine::Vector3 d = player->transform()->position() - station->position();
    // Squared distances are compared, so 64 means a reach of 8 units without taking a root. An
    // offset of (6, 0, 5) gives 61 and is in reach; (6, 0, 6) gives 72 and is not.
    if (d.sqr_magnitude() < 64.0f && shop_detail::UsePressed(*player)) {
      // Offers are rolled on the first use only. While stationOpened is set, using a station again
      // shows the panel without another OpenShop call.
      if (!stationOpened) player->shop->OpenShop(false, false, false, 0, false, false);
      stationOpened = true;
      // An auto-buying shop is never shown: its close only refreshes the grid, so a panel shown here
      // could never be closed and the run would stay paused.
      if (player->shop->modAutoBuy) continue;
      player->SetPausedFlags();
      SetShown(player->shop->shopPanel, true);
    }
  }
  SetShown(stationHint, true);
}

// Ends a visit in a fixed order: a possible second roll, then the heal and the close event, then
// hiding and resuming, then whatever is queued, and last the armour record. The early returns
// matter: a second roll skips everything after it, and an auto-buying shop stops after the grid
// refresh.
void RunShop::CloseShop() {
  if (openingDelayActive) return;
  // A second roll belongs to the same visit: the visit's heal and close event come once, at its
  // real end.
  if (!modAutoBuy && !skipSecondRoll && visitRolls == 1) {
    ReturnCurrentOffers();
    OpenShop(true, false, false, 0, false, chainedOpen);
    return;
  }
  Player* player = LivePlayer();
  if (player != nullptr) {
    // Health above the maximum is cut back before the heal: 120 with a maximum of 100 becomes 100.
    // The HUD receives that value first, and the heal is added afterwards.
    player->health = std::min(player->health, player->GetMaxHealth());
    if (player->hud) player->hud->SetHealth(player->health);
    // The base value is 0, so the amount comes entirely from modifiers.
    player->Heal(RunModifiers::GetModifiedStat(0.0f, kModShopCloseHeal, true), false);
  }
  // Sent ahead of the auto-buy branch, so an auto-buying visit reports its close as well.
  RunModifiers::NotifyModifierOwners(RunEvent::ShopClosed);
  if (modAutoBuy) {
    RefreshLoadoutGrid();
    // Auto-buying began during a visit (its item was bought in it, or the opening read the
    // modifier a frame late): the panel shown must still close, or the run stays paused for good.
    if (shopPanel && shopPanel->active_self()) {
      SetShown(shopPanel, false);
      if (player != nullptr) player->Resume();
    }
    return;
  }
  visitRolls = 0;
  SetShown(shop_detail::ChildObject(transform(), 0), false);
  if (player != nullptr) {
    // Gives at least a quarter of a second of protection plus the upgrade's bonus, and keeps a
    // longer timer that is already running.
    player->hit_invuln_timer = std::max(player->hit_invuln_timer, 0.25f + MetaUpgrades::GetUpgrade25Bonus());
    player->Resume();
  }
  SetShown(shopPanel, false);
  ContinueAfterClose();
  if (!GameState::IsVariantB()) {
    rerollCount = 0;
    const ItemPool* pool = player != nullptr ? player->item_pool.get() : nullptr;
    // The comparison is exact, group by group, and more than five owned items means at least six.
    if (player != nullptr && pool != nullptr && player->group_count == std::array<int, kGroupCount>{5, 5, 1, 1, 2} &&
        pool->owned.size() > 5) {
      AchievementRegistry::Unlock(kAchievementFullLoadout);
    }
  }
  if (queuedOpenings > 0 && player != nullptr) {
    // Each close takes one opening from the queue, so two queued openings need two further closes.
    // The count drops before OpenShop so that the new visit starts with the right remainder.
    --queuedOpenings;
    player->OpenShop(false, true, false, 0, false, false);
  }
  if (player == nullptr) return;
  const float armour = player->GetArmor(false) * 100.0f;
  float& record = GameState::stats.stat_69;  // the highest armour percentage reached with character 1
  // The unlock is tested only when the record rises. With a record of 85 and armour of 0.92, the
  // value 92 is stored and passes the 90 mark; a later visit at 92 or less skips both steps.
  if (GameState::selected_character == kCharacterArmoured && armour > record) {
    record = armour;
    if (record >= 90.0f) UnlockRegistry::Unlock(kUnlockHighArmour, true);
  }
}

void RunShop::ContinueAfterClose() {
  // The player's level-up queue owns what follows a closed screen, the chained-open case included.
  if (Player* player = LivePlayer()) {
    player->ContinueQueuedLevelUps();
  } else {
    chainedOpen = false;
  }
}

// The flags are a snapshot: a modifier that starts or ends later has no effect on them until the
// next call. The result repeats the last flag for callers that need only that one.
bool RunShop::ReadModifierFlags() {
  auto active = [](int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; };
  modOneWeaponPerKind = active(kModOneWeaponPerKind);
  modNoKindOneWeapons = active(kModNoKindOneWeapons);
  modFixedPrices = active(kModFixedPrices);
  modAutoBuy = active(kModAutoBuy);
  modifier78Active = active(kModUpgradeOffers);
  return modifier78Active;
}

void RunShop::InitOfferFlags() {
  const size_t n = offerViews.size();
  // An empty list marks the first call. The charges are set only then, so later calls keep both
  // the remaining charges and the locks carried over from earlier visits.
  if (offerLocked.empty()) {
    const int base = Player::GetExtraRerollSkipCount();
    banishCharges = base + GameState::stats.choice_bonus_a;
    lockCharges = base + GameState::stats.choice_bonus_b;
    offerLocked.assign(n, false);
    lockVisit.assign(n, 0);
  }
  // Unlike offerLocked and lockVisit, this list is cleared on every call.
  lockReleased.assign(n, false);
  RefreshLockTexts();
  for (size_t i = 0; i < n; ++i) {
    ItemCard* view = offerViews[i].get();
    if (view == nullptr) continue;
    SetShown(view->banish_mark, false);
    if (view->lock_button) view->lock_button->set_interactable(true);
    // A locked offer keeps its halve and banish buttons as they were, since the offer itself is
    // carried over; only the lock button is enabled regardless.
    if (!IsLocked(static_cast<int>(i))) {
      if (view->halve_button) view->halve_button->set_interactable(true);
      if (view->banish_button) view->banish_button->set_interactable(true);
    }
  }
}

// Sizes the per-slot lists to the group capacities and wipes them; -1 stands for no saved level. A
// negative capacity counts as 0, and without a player all lists end up empty.
void RunShop::InitOwnedArrays() {
  const Player* player = LivePlayer();
  for (int g = 0; g < kGroupCount; ++g) {
    const int capacity = player != nullptr ? std::max(0, player->group_capacity[static_cast<size_t>(g)]) : 0;
    ownedFlags[static_cast<size_t>(g)].assign(static_cast<size_t>(capacity), false);
    savedLevels[static_cast<size_t>(g)].assign(static_cast<size_t>(capacity), -1);
    savedExtraLevels[static_cast<size_t>(g)].assign(static_cast<size_t>(capacity), -1);
  }
}

// Rebuilds only when a size no longer matches, since InitOwnedArrays discards all saved levels.
// One mismatch resets every group: if a single group grows from 5 to 6 slots, the saved levels of
// the others are lost too.
void RunShop::EnsureOwnedArrays() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int g = 0; g < kGroupCount; ++g) {
    const size_t capacity = static_cast<size_t>(std::max(0, player->group_capacity[static_cast<size_t>(g)]));
    if (savedLevels[static_cast<size_t>(g)].size() != capacity || ownedFlags[static_cast<size_t>(g)].size() != capacity ||
        savedExtraLevels[static_cast<size_t>(g)].size() != capacity) {
      InitOwnedArrays();
      return;
    }
  }
}

void RunShop::HideItemDetails() {
  cellSelected = false;
  if (selectedCell) {
    // The cell that was selected becomes clickable again. selectedCell itself stays set, so
    // cellSelected is what tells whether a selection is in force.
    if (engine::Ref<engine::Selectable> button = selectedCell->GetComponent<engine::Selectable>()) button->set_interactable(true);
  }
  if (detailCard) detailCard->game_object()->SetActive(false);
  SetShown(detailFrame, false);
}

void RunShop::HideTooltipAndDetails() {
  if (tooltip) tooltip->Hide();
  HideItemDetails();
  HideSecondaryTooltip();
  HideSecondaryPanel();
  ResetCellHighlights();
}

void RunShop::HideSecondaryTooltip() {
  if (secondaryTooltip) secondaryTooltip->Hide();
}

void RunShop::HideSecondaryPanel() {
  if (levelUpPrompt) levelUpPrompt->game_object()->SetActive(false);
}

engine::Ref<LoadoutSlotCell> RunShop::CellAt(int group, int slot) const {
  if (group < 0 || group >= static_cast<int>(loadoutRows.size()) || !loadoutRows[static_cast<size_t>(group)]) return {};
  // Group 3 has its cell at child 1 whatever slot is asked for; in the other groups the slot
  // number is the child index.
  engine::Ref<engine::Transform> child = shop_detail::Child(loadoutRows[static_cast<size_t>(group)], group == 3 ? 1 : slot);
  return child ? child->GetComponent<LoadoutSlotCell>() : engine::Ref<LoadoutSlotCell>{};
}

namespace {

// Child 3 of a cell's object in groups 2 to 4: the group's marker, hidden under a highlight.
void SetGroupMarker(LoadoutSlotCell& cell, int group, bool shown) {
  // Groups 0 and 1 have no such marker, so their child 3 must not be touched.
  if (group < 2) return;
  SetShown(shop_detail::ChildObject(cell.transform(), 3), shown);
}

}  // namespace

// Undoes HighlightCellsOfWeapon: the marker returns, the frame gets its plain colour and the
// highlight goes off. The pixel multipliers stay as they are, because the next highlight sets them
// again.
void RunShop::ResetCellHighlights() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int g = 0; g < kGroupCount; ++g) {
    // Runs over the capacity and not just the held weapons, so a slot emptied by a sale or merge
    // loses its highlight too.
    for (int j = 0; j < player->group_capacity[static_cast<size_t>(g)]; ++j) {
      LoadoutSlotCell* cell = CellAt(g, j).get();
      if (cell == nullptr) continue;
      SetGroupMarker(*cell, g, true);
      if (cell->frame_image) cell->frame_image->set_color(engine::Color{1.0f, 0.4f, 0.0f, 1.0f});
      if (cell->highlight_image) cell->highlight_image->game_object()->SetActive(false);
    }
  }
}

// Only adds highlights and clears none, so marks from an earlier weapon remain until
// ResetCellHighlights runs. Every held copy of the weapon is marked, in whichever group it sits.
void RunShop::HighlightCellsOfWeapon(int weapon_id) {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  shop_detail::ForEachHeld(*player, [&](WeaponBase& weapon, int g, int j) {
    if (weapon.type_id != weapon_id) return;
    LoadoutSlotCell* cell = CellAt(g, j).get();
    if (cell == nullptr) return;
    SetGroupMarker(*cell, g, false);
    if (cell->highlight_image) cell->highlight_image->set_pixels_per_unit_multiplier(narrowLayout ? 0.8f : 1.0f);
    if (cell->frame_image) {
      cell->frame_image->set_pixels_per_unit_multiplier(narrowLayout ? 2.0f : 5.0f);
      // The level picks the colour and is clamped to 0 to 4 to keep the index in range; a level of
      // 6 would use colour 4.
      cell->frame_image->set_color(rarityColors[static_cast<size_t>(std::clamp(weapon.level, 0, 4))]);
    }
    if (cell->highlight_image) cell->highlight_image->game_object()->SetActive(true);
  });
}

void RunShop::HighlightOfferWeapon(int slot) {
  if (slot < 0 || slot >= kOfferCount) return;
  // An offer of any other kind leaves the grid as it is.
  if (offerSlots[static_cast<size_t>(slot)].kind == 2) HighlightCellsOfWeapon(offerSlots[static_cast<size_t>(slot)].weaponId);
}

// Each cell's HideTooltips calls back into HideTooltipAndDetails while the shop panel is on, so
// this also closes the item card and resets the highlights.
void RunShop::RefreshGridCells() {
  const Player* player = LivePlayer();
  if (player == nullptr) return;
  for (int g = 0; g < kGroupCount; ++g)
    for (int j = 0; j < player->group_capacity[static_cast<size_t>(g)]; ++j)
      if (LoadoutSlotCell* cell = CellAt(g, j).get()) cell->HideTooltips();
}

// Selecting an empty object drops the current selection. Gamepad users keep theirs, as they move
// through the interface by it and would lose their place.
void RunShop::ClearSelectionUnlessGamepad() {
  Player* player = LivePlayer();
  if (player == nullptr || shop_detail::IsGamepadScheme(*player)) return;
  if (player->hud) player->hud->SelectUIObject({});
}

}  // namespace game
