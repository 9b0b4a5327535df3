/*
 * Makes one card tree and one level tree per character, keeps them in two vectors indexed by
 * character number, and switches which pair is active. GameState::selected_character is the input
 * the refresh methods share: Refresh and RefreshLevelTree read it anew on each call, so it has to
 * be changed before they run. Build comes first; until then the vectors are empty and Refresh
 * fills only the portrait, texts and currency. Open, Cycle and ResetTree act through the live
 * PreviewMenuHost and do nothing without one. Cycle only picks a character and hands it to the
 * host; it does not redraw the panel itself.
 */
#include "src/hud/character_preview_panel.h"

#include <cstddef>
#include <cstdint>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/core/character_tables.h"
#include "src/core/game_hooks.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/core/sound_player.h"
#include "src/hud/currency_counter.h"
#include "src/hud/level_tree_node.h"
#include "src/hud/menu_list_navigator.h"
#include "src/hud/preview_menu_host.h"
#include "src/hud/upgrade_card.h"

namespace game {

// The run-time members are left out: Build fills card_trees and level_trees, Refresh sets
// current_card_panel and RefreshLevelTree sets current_level_tree.
const engine::FieldTable<CharacterPreviewPanel> CharacterPreviewPanel::fields{
    {"root", &CharacterPreviewPanel::root},
    {"portrait", &CharacterPreviewPanel::portrait},
    {"name_text", &CharacterPreviewPanel::name_text},
    {"text_2", &CharacterPreviewPanel::text_2},
    {"text_3", &CharacterPreviewPanel::text_3},
    {"level_text", &CharacterPreviewPanel::level_text},
    {"card_tree_parent", &CharacterPreviewPanel::card_tree_parent},
    {"level_tree_parent", &CharacterPreviewPanel::level_tree_parent},
    {"card_tree_view", &CharacterPreviewPanel::card_tree_view},
    {"level_tree_view", &CharacterPreviewPanel::level_tree_view},
    {"card_list", &CharacterPreviewPanel::card_list},
    {"node_detail", &CharacterPreviewPanel::node_detail},
    {"currency_counter", &CharacterPreviewPanel::currency_counter},
    {"card_list_navigator", &CharacterPreviewPanel::card_list_navigator},
    {"level_list_navigator", &CharacterPreviewPanel::level_list_navigator},
    {"first_list", &CharacterPreviewPanel::first_list}};
const engine::MessageTable<CharacterPreviewPanel> CharacterPreviewPanel::messages{
    {"Open", &CharacterPreviewPanel::Open},
    {"Back", &CharacterPreviewPanel::Back},
    {"ResetTree", &CharacterPreviewPanel::ResetTree}};
ENGINE_COMPONENT(CharacterPreviewPanel);

// An installed host counts only while the main_menu_present hook is set and answers true, so
// callers get null outside the menu even if a host is still installed. Ask again on each call
// rather than keeping the pointer.
PreviewMenuHost* PreviewMenuHost::Live() {
  if (installed == nullptr || GameHooks::main_menu_present == nullptr || !GameHooks::main_menu_present()) return nullptr;
  return installed;
}

namespace {

// Without a table the caller gets a default record, so Refresh can run before the tables are
// loaded.
CharacterData Record(int character) {
  return GameState::character_data_table ? GameState::character_data_table->Get(CharacterKind{character})
                                         : CharacterData{};
}

// Turns a negative or too large index, or an empty list, into a null ref. Refresh and
// RefreshLevelTree rely on this for an unset selection and for calls made before Build.
template <class T>
engine::Ref<T> At(const std::vector<engine::Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : engine::Ref<T>{};
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The instance of a preview prefab under `parent`, as a rect (null without a prefab).
engine::Ref<engine::RectTransform> Place(const engine::Ref<engine::GameObject>& prefab, const engine::Ref<engine::Transform>& parent) {
  if (!prefab) return {};
  engine::Ref<engine::GameObject> instance = parent ? engine::Object::Instantiate(prefab, parent, false)
                                                    : engine::Object::Instantiate(prefab);
  return instance->transform().As<engine::RectTransform>();
}

}  // namespace

void CharacterPreviewPanel::Build() {
  // The instances live for the scene; a second call keeps them.
  if (card_trees.size() != static_cast<std::size_t>(kCharacters)) {
    card_trees.assign(kCharacters, {});
    level_trees.assign(kCharacters, {});
    for (int i = 0; i < kCharacters; ++i) {
      const CharacterData data = Record(i);
      card_trees[static_cast<std::size_t>(i)] = Place(data.effects_prefab, card_tree_parent);
      level_trees[static_cast<std::size_t>(i)] = Place(data.progress_object, level_tree_parent);
    }
  }
  // Refresh runs first because it activates the selected level tree's object; RefreshLevelTree
  // then only finds the panel on it and refreshes that.
  Refresh();
  RefreshLevelTree();
}

void CharacterPreviewPanel::Refresh() {
  const int character = GameState::selected_character;
  const auto& rows = GameState::stats.arena.character_rows;
  // A selection without a progress row reads as level 0, which the text below shows as 1.
  const int level = character >= 0 && character < static_cast<int>(rows.size())
                        ? rows[static_cast<std::size_t>(character)].level
                        : 0;
  // Hides both trees of each character, not just the last one shown, so it does not matter which
  // character was selected before. Fresh instances from Build are hidden here too.
  for (int i = 0; i < kCharacters; ++i) {
    for (const auto* trees : {&card_trees, &level_trees})
      if (auto tree = At(*trees, i); tree && tree->game_object()->active_self()) tree->game_object()->SetActive(false);
  }
  const CharacterData data = Record(character);
  if (portrait) portrait->set_sprite(data.art);
  Localization::SetText(name_text, data.name);
  Localization::SetText(text_2, data.description);
  Localization::SetText(text_3, data.title);
  // The row counts levels from 0; the player from 1.
  Localization::SetText(level_text, kLevelFormatKey, {static_cast<int32_t>(level + 1)});
  if (currency_counter) currency_counter->Refresh();

  if (current_card_panel) current_card_panel->game_object()->SetActive(false);
  const engine::Ref<engine::RectTransform> card_tree = At(card_trees, character);
  const engine::Ref<engine::RectTransform> level_tree = At(level_trees, character);
  // The panel component sits on the instance's own object. The card tree is activated further down
  // only through this ref, so an instance without the component stays hidden, while the level tree
  // is activated directly.
  current_card_panel = card_tree ? card_tree->game_object()->GetComponent<UpgradeCardPanel>() : engine::Ref<UpgradeCardPanel>{};
  if (card_tree_view) card_tree_view->set_content(card_tree);
  if (level_tree_view) level_tree_view->set_content(level_tree);

  if (level_tree) level_tree->game_object()->SetActive(true);
  if (current_card_panel) {
    current_card_panel->game_object()->SetActive(true);
    // Passing false redraws the cards; ResetTree passes true to take them back.
    current_card_panel->Refresh(false);
    // A gamepad lands on the shown tree's root card.
    if (current_card_panel->root_card && current_card_panel->root_card->button) {
      const engine::Ref<engine::GameObject> first = current_card_panel->root_card->button->game_object();
      // Only the first entry is replaced, so entries set up behind it survive a change of
      // character.
      if (first_list.empty()) first_list.push_back(first);
      else first_list.front() = first;
    }
  }
  // The detail views may still show a card or node of the character shown before, so both are
  // closed on each refresh.
  if (card_list) SetShown(card_list->root, false);
  if (node_detail) node_detail->game_object()->SetActive(false);
}

// Refresh shows the level tree's object but leaves current_level_tree alone; this is the method
// that points it at the selected character's panel. It becomes null when the character has no
// tree.
void CharacterPreviewPanel::RefreshLevelTree() {
  const engine::Ref<engine::RectTransform> tree = At(level_trees, GameState::selected_character);
  current_level_tree = tree ? tree->game_object()->GetComponent<LevelTreePanel>() : engine::Ref<LevelTreePanel>{};
  if (current_level_tree) current_level_tree->Refresh();
}

void CharacterPreviewPanel::Open() {
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  if (menu == nullptr) return;
  // The result decides whether the scroll positions are reset; the panel is shown and refreshed
  // either way.
  const bool selection = menu->OpenPreviewPage();
  SetShown(root, true);
  if (selection) {
    for (const auto& view : {card_tree_view, level_tree_view})
      if (view) view->set_normalized_position({0, 0});
  }
  Refresh();
  if (GameState::sound_player) GameState::sound_player->PlaySound(kSelectSound, 0, 1.0f);
}

void CharacterPreviewPanel::Cycle(int step) {
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  if (menu == nullptr) return;
  // The double modulo brings a negative step into 0 to 5, as % keeps the sign in C++: -1 becomes
  // 5. From character 0 that gives 5, and if 5 is locked the loop goes on to (5 + 5) % 6 = 4. A
  // step that is a multiple of 6 gives offset 0 and skips the search.
  const int offset = ((step % kCharacters) + kCharacters) % kCharacters;
  int next = (offset + GameState::selected_character) % kCharacters;
  // A locked character is passed over: it can be neither selected nor played, and stopping on it
  // would leave the preview on the current character with no way past the locked one.
  for (int tries = 0; offset != 0 && tries < kCharacters && !menu->IsCharacterUnlocked(next); ++tries)
    next = (offset + next) % kCharacters;
  // The lock is asked again because the loop can also end by running out of tries, with next still
  // locked.
  menu->SelectCharacter(next, menu->IsCharacterUnlocked(next));
  // Comes after SelectCharacter, so the lists are gathered from what the new selection left in
  // place.
  for (const auto& navigator : {card_list_navigator, level_list_navigator})
    if (navigator) navigator->RebuildSelectableList();
}

void CharacterPreviewPanel::Back() {
  // The root is hidden before the host is asked for, so Back also closes a panel that has no live
  // menu.
  SetShown(root, false);
  if (PreviewMenuHost* menu = PreviewMenuHost::Live()) menu->ClosePreviewPage();
}

void CharacterPreviewPanel::ResetTree() {
  // The run's copy of the preview shows the trees; only the menu changes them.
  PreviewMenuHost* menu = PreviewMenuHost::Live();
  if (menu == nullptr) return;
  if (GameState::sound_player) GameState::sound_player->PlaySound(kResetSound, 0, 1.0f);
  // The cards are taken back and the loadout cleared before SaveGame, so the save holds both
  // changes.
  if (current_card_panel) current_card_panel->Refresh(true);
  menu->ClearLoadout();
  // The prices went back to the character: kept at once, as a purchase is.
  GameState::SaveGame(-1);
}

}  // namespace game
