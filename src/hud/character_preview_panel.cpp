#include "src/hud/character_preview_panel.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<CharacterPreviewPanel> CharacterPreviewPanel::fields{
    {"root", &CharacterPreviewPanel::root},
    {"current_card_panel", &CharacterPreviewPanel::current_card_panel},
    {"card_list", &CharacterPreviewPanel::card_list},
    {"first_list", &CharacterPreviewPanel::first_list}};

ENGINE_COMPONENT(CharacterPreviewPanel);

// The preview, its trees and its cards come with the character preview.
void CharacterPreviewPanel::Back() {}
void CharacterPreviewPanel::Cycle(int) {}
void CharacterPreviewPanel::Refresh() {}
void CharacterPreviewPanel::RefreshLevelTree() {}

}  // namespace game
