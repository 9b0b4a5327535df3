// The end of the run's intro.
#include "engine/animation/animator.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"

namespace game {

void PlayerController::EndIntro() {
  if (!cinematic) return;
  GameHud* h = hud.get();
  if (h != nullptr && h->startPanel) h->startPanel->SetActive(false);
  if (engine::Animator* a = intro_animator.get()) a->set_enabled(false);
  if (engine::Camera* c = camera.get()) c->game_object()->SetActive(true);
  paused = false;
  cinematic = false;
  // The queued level-up path grants the starting weapon's bonus levels once it sees the flag.
  intro_level_up_flag = true;
  if (h != nullptr) h->EnableHudGroup();
  if (focus_lost_pause) {
    focus_lost_pause = false;
    if (h != nullptr) h->OpenPauseMenu();
    SetPausedFlags();
  }
}

}  // namespace game
