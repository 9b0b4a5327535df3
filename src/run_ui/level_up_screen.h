#pragma once
// The level-up choice screen. Declared so that the player can hold it and open it; its working
// joins with its own concern.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"

namespace game {

class LevelUpScreen : public engine::Behaviour {
 public:
  // --- What the player's level-up queue uses ---
  std::vector<engine::Ref<engine::Button>> choice_buttons;  // the first one is selected when the screen opens
  // Rolls the choices of a screen the player has just shown.
  void GenerateChoices(bool fresh, bool auto_pick);
};

}  // namespace game
