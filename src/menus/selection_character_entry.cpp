/*
 * Shows one character of the roster as a button, either in full or as a locked placeholder, and
 * hands its clicks to the selection panel, which decides what may be chosen.
 */
#include "src/menus/selection_character_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/character_tables.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/menus/main_menu.h"
#include "src/menus/selection_panel.h"

namespace game {

const engine::FieldTable<SelectionCharacterEntry> SelectionCharacterEntry::fields{
    {"portrait", &SelectionCharacterEntry::portrait},
    {"name_text", &SelectionCharacterEntry::name_text},
    {"title_text", &SelectionCharacterEntry::title_text},
    {"button", &SelectionCharacterEntry::button},
    {"normal_sprite", &SelectionCharacterEntry::normal_sprite},
    {"highlighted_sprite", &SelectionCharacterEntry::highlighted_sprite}};
ENGINE_COMPONENT(SelectionCharacterEntry);

// May be called again on a filled entry: both branches write the title and the portrait, so
// nothing of the former state stays when a character becomes unlocked. The name is shown in either
// case.
void SelectionCharacterEntry::Fill(int character) {
  character_id = character;
  const CharacterData data = GameState::character_data_table
                                 ? GameState::character_data_table->Get(CharacterKind{character})
                                 : CharacterData{};
  unlocked = SelectionPanel::IsCharacterUnlocked(character);
  Localization::SetText(name_text, data.name);
  if (unlocked) {
    Localization::SetText(title_text, data.description);
    if (portrait) portrait->set_sprite(data.art);
  } else {
    if (title_text) title_text->set_text(kLockedPlaceholder);
    if (portrait) portrait->set_sprite(data.locked_art);
  }
}

void SelectionCharacterEntry::OnClick() {
  // `unlocked` is as old as the last Fill, and the panel checks it again. Passing false for force
  // makes the click play the select sound.
  if (auto menu = GameState::main_menu; menu && menu->selection_panel)
    menu->selection_panel->SelectCharacter(character_id, false, unlocked);
}

void SelectionCharacterEntry::SetHighlighted(bool on) {
  if (button && button->image()) button->image()->set_sprite(on ? highlighted_sprite : normal_sprite);
}

}  // namespace game
