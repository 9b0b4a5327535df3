/*
 * Offers a curve jump to a nearby player and starts it on interact. Start gives the canvas the
 * main camera and hides it; Update then checks the player, the distance and the input in turn, and
 * passes the curve's settings to the player through StartCurveMove.
 */
#include "src/arena/curve_jump_point.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"

namespace game {

const engine::FieldTable<CurveJumpPoint> CurveJumpPoint::fields{
    {"target", &CurveJumpPoint::target},
    {"promptCanvas", &CurveJumpPoint::promptCanvas},
    {"startHandle", &CurveJumpPoint::startHandle},
    {"endHandle", &CurveJumpPoint::endHandle},
    {"moveFirstPhaseEnd", &CurveJumpPoint::moveFirstPhaseEnd},
    {"moveSecondPhaseEnd", &CurveJumpPoint::moveSecondPhaseEnd},
    {"moveDuration", &CurveJumpPoint::moveDuration},
};
ENGINE_COMPONENT(CurveJumpPoint);

void CurveJumpPoint::Start() {
  if (!promptCanvas) return;
  promptCanvas->set_world_camera(engine::Camera::main());
  promptCanvas->game_object()->SetActive(false);
}

void CurveJumpPoint::Update() {
  Player* player = GameState::player.get();
  if (player == nullptr || player->movement_mode != 0 || !target) return;
  // Comparing squared lengths avoids a square root: a reach of 5 becomes 25, so an offset of (3,
  // 0, 4) is already too far.
  if ((player->transform()->position() - transform()->position()).sqr_magnitude() >= kReach * kReach) return;
  HudNotices::typed_message.Invoke(kPromptMessage, kPromptSeconds);
  if (!(player->input && player->input->interact_held)) return;
  player->StartCurveMove(target->position(), moveDuration, moveFirstPhaseEnd, moveSecondPhaseEnd, startHandle, endHandle);
  // The sound is optional: without a sound player the move has still begun.
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kJumpSound, 0, 1.0f);
}

}  // namespace game
