#include "src/player/input_binding_store.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/app/player_prefs.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/core/game_state.h"
#include "src/core/localization.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"

namespace game {

namespace {

// A copy of the asset to try a stored text on; its maps and actions go with it.
engine::Ref<engine::InputActionAsset> ScratchCopy(const engine::Ref<engine::InputActionAsset>& asset) {
  return engine::Object::Instantiate(asset);
}

void DestroyAsset(const engine::Ref<engine::InputActionAsset>& asset) {
  if (!asset) return;
  for (const engine::Ref<engine::InputActionMap>& map : asset->action_maps()) {
    if (!map) continue;
    for (const engine::Ref<engine::InputAction>& action : map->actions()) engine::Object::Destroy(action);
    engine::Object::Destroy(map);
  }
  engine::Object::Destroy(asset);
}

// The stored text is used only when it is a document of the asset's overrides exactly as the game
// writes it: applied to a copy, every entry must land and writing the copy back must give the
// same text. Anything else (a user edit, a damaged file, bindings the asset no longer has) fails.
bool IsOwnDocument(const engine::Ref<engine::InputActionAsset>& asset, const std::string& text) {
  if (text.size() > InputBindingStore::kMaxStoredLength) return false;
  engine::Ref<engine::InputActionAsset> scratch = ScratchCopy(asset);
  if (!scratch) return false;
  const bool ok = scratch->LoadBindingOverridesFromJson(text, true) && scratch->SaveBindingOverridesAsJson() == text;
  DestroyAsset(scratch);
  return ok;
}

}  // namespace

std::string_view InputBindingStore::CurrentKey() { return GameState::IsVariantB() ? kKeyVariantB : kKeyVariantA; }

void InputBindingStore::LoadBindings() { LoadSavedBindings(actions, CurrentKey()); }

bool InputBindingStore::LoadSavedBindings(const engine::Ref<engine::InputActionAsset>& asset, std::string_view key) {
  if (!asset) return false;
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return false;
  if (!IsOwnDocument(asset, text)) {
    engine::Debug::LogWarning("input bindings: the saved key bindings under \"" + std::string(key) +
                              "\" are not readable; the default bindings stay");
    return false;
  }
  return asset->LoadBindingOverridesFromJson(text, true);
}

void InputBindingStore::SaveBindings() {
  if (!actions) return;
  engine::PlayerPrefs::SetString(CurrentKey(), actions->SaveBindingOverridesAsJson());
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  GameHud* hud = player->hud.get();
  if (hud == nullptr) return;
  hud->RefreshInteractKeyLabel();
  hud->RefreshKeyLabels();
  hud->RefreshModeKeyLabel();
  hud->RefreshAbilityKeyLabels();
  if (Localization::Registry) Localization::Registry->RefreshAll();
}

const engine::FieldTable<InputBindingStore> InputBindingStore::fields{{"actions", &InputBindingStore::actions}};

// The rebinding screen calls SaveBindings by name when a rebinding is done.
const engine::MessageTable<InputBindingStore> InputBindingStore::messages{{"SaveBindings", &InputBindingStore::SaveBindings},
                                                                          {"LoadBindings", &InputBindingStore::LoadBindings}};

ENGINE_COMPONENT(InputBindingStore);

}  // namespace game
