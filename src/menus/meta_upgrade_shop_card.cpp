#include "src/menus/meta_upgrade_shop_card.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/profile/meta_upgrades.h"

namespace game {

const engine::FieldTable<MetaUpgradeShopCard> MetaUpgradeShopCard::fields{
    {"upgrade_type", &MetaUpgradeShopCard::upgrade_type},
    {"new_badge", &MetaUpgradeShopCard::new_badge},
    {"selection_frame", &MetaUpgradeShopCard::selection_frame}};
ENGINE_COMPONENT(MetaUpgradeShopCard);

bool MetaUpgradeShopCard::CanAfford() const {
  if (MetaUpgrades::IsMaxed(upgrade_type)) return false;
  return GameState::stats.level_points >= MetaUpgrades::GetPrice(upgrade_type);
}

// The card's texts come with the permanent-upgrade card.
void MetaUpgradeShopCard::RefreshCard() {}

}  // namespace game
