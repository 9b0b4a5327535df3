#include "src/menus/character_preview_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<UpgradeCardList> UpgradeCardList::fields{};
ENGINE_COMPONENT(UpgradeCardList);
const engine::FieldTable<CharacterPreviewPanel> CharacterPreviewPanel::fields{
    {"card_list", &CharacterPreviewPanel::card_list}, {"first_list", &CharacterPreviewPanel::first_list}};
ENGINE_COMPONENT(CharacterPreviewPanel);

// The preview, its trees and its cards come with the character preview.
void UpgradeCardList::RefundShownCard() {}
void CharacterPreviewPanel::Back() {}
void CharacterPreviewPanel::Cycle(int) {}

}  // namespace game
