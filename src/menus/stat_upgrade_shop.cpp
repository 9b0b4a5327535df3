#include "src/menus/stat_upgrade_shop.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<StatUpgradeDetails> StatUpgradeDetails::fields{};
ENGINE_COMPONENT(StatUpgradeDetails);
const engine::FieldTable<StatUpgradeShop> StatUpgradeShop::fields{{"details", &StatUpgradeShop::details}};
ENGINE_COMPONENT(StatUpgradeShop);

// The stat rows and their prices come with the stat upgrade shop.
void StatUpgradeDetails::ChangeLevel(bool) {}

}  // namespace game
