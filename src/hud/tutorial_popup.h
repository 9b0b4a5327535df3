#pragma once
// One-time tutorial messages of a run and the pause menu's help page that lists them. Only what the
// HUD calls is here so far; the rows, the queue and the panel join this class.
#include "engine/core/behaviour.h"

namespace game {

class TutorialPopup : public engine::Behaviour {
 public:
  // Publishes the popup; a run with tutorials has begun, so the profile's first run is no longer
  // pending (the menu's first-run lock ends with it).
  void Awake() override;
  // Rebuilds every help page line's text.
  void RefreshHelpTexts() {}
};

}  // namespace game
