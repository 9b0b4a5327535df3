#include "src/hud/upgrade_card.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<UpgradeCard> UpgradeCard::fields{{"card_id", &UpgradeCard::card_id},
                                                          {"name_key", &UpgradeCard::name_key},
                                                          {"description_key", &UpgradeCard::description_key},
                                                          {"rarity", &UpgradeCard::rarity},
                                                          {"character_item", &UpgradeCard::character_item}};

const engine::FieldTable<UpgradeCardPanel> UpgradeCardPanel::fields{{"cards", &UpgradeCardPanel::cards}};

Localization::Args UpgradeCard::BuildDescriptionArgs(const UpgradeCard& /*card*/) { return {}; }

ENGINE_COMPONENT(UpgradeCard);
ENGINE_COMPONENT(UpgradeCardPanel);

const engine::FieldTable<UpgradeCardList> UpgradeCardList::fields{};
ENGINE_COMPONENT(UpgradeCardList);

// The detail view's refund comes with the upgrade card detail view.
void UpgradeCardList::RefundShownCard() {}

}  // namespace game
