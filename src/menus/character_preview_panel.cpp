#include "src/menus/character_preview_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CharacterPreviewPanel> CharacterPreviewPanel::fields{
    {"root", &CharacterPreviewPanel::root}, {"current_card_panel", &CharacterPreviewPanel::current_card_panel}};
ENGINE_COMPONENT(CharacterPreviewPanel);

void CharacterPreviewPanel::Build() {}
void CharacterPreviewPanel::Refresh() {}
void CharacterPreviewPanel::RefreshLevelTree() {}

}  // namespace game
