#pragma once
// The default content's text table in English, with a registry so that translations are made.
#include "engine/core/game_object.h"
#include "src/core/localization.h"

namespace game::testing {

// Loads the table afresh (another test may have replaced its rows) and publishes a new registry.
inline engine::Ref<LocalizedTextRegistry> LoadDefaultTexts() {
  Localization::rows_loaded = false;
  Localization::Rows.clear();
  Localization::LoadLanguage(GameLanguage::en_US);
  return engine::GameObject::Create("texts")->AddComponent<LocalizedTextRegistry>();
}

}  // namespace game::testing
