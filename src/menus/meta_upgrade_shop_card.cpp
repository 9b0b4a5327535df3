/*
 * Keeps one upgrade card in step with the profile and with the main menu. RefreshCard writes the
 * texts and decides on the badge from MetaUpgrades and the shared GameState flags. Pointing at the
 * card clears its badge; selecting it does so too and then makes it the menu's selected card,
 * which moves the frame and fills the detail panel.
 */
#include "src/menus/meta_upgrade_shop_card.h"

#include <string>

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/selectable_navigation.h"
#include "src/menus/main_menu.h"
#include "src/profile/meta_upgrades.h"

namespace game {

const engine::FieldTable<MetaUpgradeShopCard> MetaUpgradeShopCard::fields{
    {"upgrade_type", &MetaUpgradeShopCard::upgrade_type},
    {"navigation", &MetaUpgradeShopCard::navigation},
    {"label_text", &MetaUpgradeShopCard::label_text},
    {"price_text", &MetaUpgradeShopCard::price_text},
    {"level_text", &MetaUpgradeShopCard::level_text},
    {"new_badge", &MetaUpgradeShopCard::new_badge},
    {"selection_frame", &MetaUpgradeShopCard::selection_frame},
    {"price_group", &MetaUpgradeShopCard::price_group}};
const engine::MessageTable<MetaUpgradeShopCard> MetaUpgradeShopCard::messages{
    {"ClearNewBadge", &MetaUpgradeShopCard::ClearNewBadge}};
ENGINE_COMPONENT(MetaUpgradeShopCard);

namespace {

// A type outside the flag list counts as not new, so a short list never causes a read past its
// end.
bool FlaggedNew(int type) {
  const auto& flags = GameState::meta_upgrade_new;
  return type >= 0 && type < static_cast<int>(flags.size()) && flags[static_cast<std::size_t>(type)];
}

}  // namespace

// The maxed test comes first, so no price is asked for a type without a next level. Points equal
// to the price are enough: 100 points pay for a price of 100.
bool MetaUpgradeShopCard::CanAfford() const {
  if (MetaUpgrades::IsMaxed(upgrade_type)) return false;
  return GameState::stats.level_points >= MetaUpgrades::GetPrice(upgrade_type);
}

int MetaUpgradeShopCard::GetLevel() const { return MetaUpgrades::GetLevel(upgrade_type); }

void MetaUpgradeShopCard::RefreshCard() {
  Localization::SetText(label_text, MetaUpgrades::GetLabel(upgrade_type));
  Localization::SetText(level_text, kLevelFormatKey, {engine::Boxed{int32_t{GetLevel()}}});
  // Below the top level the price is a bare number; at the top the maxed text replaces it and the
  // price group is hidden. Nothing here shows the group again.
  if (GetLevel() < MetaUpgrades::GetMaxLevel(upgrade_type)) {
    if (price_text) price_text->set_text(std::to_string(MetaUpgrades::GetPrice(upgrade_type)));
  } else {
    Localization::SetText(price_text, kMaxedKey);
    if (price_group) price_group->SetActive(false);
  }
  if (new_badge) new_badge->SetActive(FlaggedNew(upgrade_type) && CanAfford());
}

void MetaUpgradeShopCard::OnSelect() {
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr) return;
  // The old frame goes off before the new one goes on. If this card is selected again, previous is
  // this card, and the reverse order would leave it without a frame.
  if (MetaUpgradeShopCard* previous = menu->selected_upgrade_card.get(); previous && previous->selection_frame)
    previous->selection_frame->SetActive(false);
  if (selection_frame) selection_frame->SetActive(true);
  menu->selected_upgrade_card = engine::Ref<MetaUpgradeShopCard>(this);
  menu->ShowUpgradeDetails(upgrade_type);
}

void MetaUpgradeShopCard::ClearNewBadge() {
  if (new_badge) new_badge->SetActive(false);
  // An unaffordable type keeps its flag, so the badge comes back once the points allow it.
  if (!CanAfford()) return;
  auto& flags = GameState::meta_upgrade_new;
  if (upgrade_type >= 0 && upgrade_type < static_cast<int>(flags.size()))
    flags[static_cast<std::size_t>(upgrade_type)] = false;
}

void MetaUpgradeShopCard::OnSelect(engine::BaseEventData&) {
  ClearNewBadge();
  OnSelect();
}

void MetaUpgradeShopCard::OnPointerEnter(engine::PointerEventData&) { ClearNewBadge(); }

}  // namespace game
