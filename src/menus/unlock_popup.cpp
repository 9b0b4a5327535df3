#include "src/menus/unlock_popup.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/menus/main_menu.h"
#include "src/profile/unlock_registry.h"

namespace game {

const engine::FieldTable<UnlockPopup> UnlockPopup::fields{};
const engine::MessageTable<UnlockPopup> UnlockPopup::messages{{"OnContinue", &UnlockPopup::OnContinue}};
ENGINE_COMPONENT(UnlockPopup);

// The reward texts and icons come with the unlock popup; until then the popup only opens.
void UnlockPopup::Show(UnlockId id) {
  unlock_id = id;
  game_object()->SetActive(true);
}

void UnlockPopup::OnContinue() {
  if (unlock_id != UnlockId::None) UnlockRegistry::MarkUnlockSeen(unlock_id);
  unlock_id = UnlockId::None;
  // Hidden first: the menu shows the popup again when another new unlock waits.
  game_object()->SetActive(false);
  if (MainMenu* menu = GameState::main_menu.get()) menu->ShowNewestUnlock();
}

}  // namespace game
