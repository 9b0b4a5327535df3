#pragma once
// The main menu. Localisation reads its input assets and scheme watcher and asks it to rebuild
// the texts it builds in code.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/input/input_action.h"

namespace game {

class InputSchemeWatcher;

class MainMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::InputActionAsset> actions_variant_b;
  engine::Ref<engine::InputActionAsset> actions_variant_a;
  engine::Ref<InputSchemeWatcher> input_scheme_watcher;
  std::vector<engine::Ref<engine::GameObject>> entry_cards;

  // Rebuilds the texts of one entry card.
  void RefreshEntryCard(int card_index);
  // Rebuilds the category filter options.
  void BuildCategoryOptions(int selected);
};

}  // namespace game
