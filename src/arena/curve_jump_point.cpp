#include "src/arena/curve_jump_point.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/player/player_controller.h"
#include "src/player/player_input_state.h"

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
  PlayerController* player = GameState::player.get();
  if (player == nullptr || player->movement_mode != 0 || !target) return;
  if ((player->transform()->position() - transform()->position()).sqr_magnitude() >= kReach * kReach) return;
  if (GameHud* hud = player->hud.get()) hud->ShowTypedMessage(kPromptMessage, kPromptSeconds);
  if (!(player->input && player->input->interact_held)) return;
  player->StartCurveMove(target->position(), moveDuration, moveFirstPhaseEnd, moveSecondPhaseEnd, startHandle, endHandle);
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(kJumpSound), 0, 1.0f);
}

}  // namespace game
