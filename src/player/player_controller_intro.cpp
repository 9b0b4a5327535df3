// The end of the run's intro.
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"

namespace game {

void PlayerController::EndIntro() {
  if (!cinematic) return;
  GameHud* h = hud.get();
  if (h != nullptr && h->startPanel) h->startPanel->SetActive(false);
  if (engine::Camera* c = camera.get()) c->game_object()->SetActive(true);
  // Nothing plays the intro out, so nothing raises its end events: the hand-over raises them, the
  // run's start first (HUD, the starting weapon's bonus screens, the view-model rest poses, the
  // start shops), then the intro's end (first-time flag, sound).
  BeginRunAfterIntro();
  OnIntroEnd();
}

}  // namespace game
