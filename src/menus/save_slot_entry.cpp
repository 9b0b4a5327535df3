/*
 * Captions a save slot's entry at start and, when its toggle is switched on, records the entry as
 * the main menu's selection and sets the delete button to match.
 */
#include "src/menus/save_slot_entry.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/menus/main_menu.h"

namespace game {

const engine::FieldTable<SaveSlotEntry> SaveSlotEntry::fields{
    {"labelA", &SaveSlotEntry::labelA},         {"labelB", &SaveSlotEntry::labelB},
    {"toggle", &SaveSlotEntry::toggle},         {"slotNumber", &SaveSlotEntry::slotNumber},
    {"icon", &SaveSlotEntry::icon},             {"nameText", &SaveSlotEntry::nameText},
    {"playTimeText", &SaveSlotEntry::playTimeText}, {"dateText", &SaveSlotEntry::dateText}};
const engine::MessageTable<SaveSlotEntry> SaveSlotEntry::messages{{"OnToggleChanged", &SaveSlotEntry::OnToggleChanged}};
ENGINE_COMPONENT(SaveSlotEntry);

void SaveSlotEntry::Start() {
  if (labelA) Localization::SetText(labelA, kPlayTimeLabelKey);
  if (labelB) Localization::SetText(labelB, kDateLabelKey);
}

void SaveSlotEntry::OnToggleChanged() {
  // A change to off also ends here, so an entry losing the selection cannot overwrite the one that
  // gained it.
  if (!toggle || !toggle->is_on()) return;
  MainMenu* menu = GameState::main_menu.get();
  if (menu == nullptr) return;
  menu->selected_slot_entry = engine::Ref<SaveSlotEntry>(this);
  // With current_slot 2, entry 2 gets a disabled delete button at alpha 0.5, and entry 1 an
  // enabled one at alpha 1.
  const bool can_delete = slotNumber != GameState::settings.current_slot;
  if (menu->delete_button) menu->delete_button->set_interactable(can_delete);
  if (menu->delete_button_graphic) {
    engine::Color c = menu->delete_button_graphic->color();
    c.a = can_delete ? 1.0f : 0.5f;
    menu->delete_button_graphic->set_color(c);
  }
}

}  // namespace game
