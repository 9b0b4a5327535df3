#include "src/menus/unlock_popup.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<UnlockPopup> UnlockPopup::fields{};
ENGINE_COMPONENT(UnlockPopup);

// The reward texts and icons come with the unlock popup; until then the popup only opens.
void UnlockPopup::Show(UnlockId) { game_object()->SetActive(true); }

}  // namespace game
