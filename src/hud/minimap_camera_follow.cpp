#include "src/hud/minimap_camera_follow.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"

namespace game {

const engine::FieldTable<MinimapCameraFollow> MinimapCameraFollow::fields{
    {"target", &MinimapCameraFollow::target}, {"offset", &MinimapCameraFollow::offset},
    {"angles", &MinimapCameraFollow::angles}};
ENGINE_COMPONENT(MinimapCameraFollow);

void MinimapCameraFollow::Update() {
  // The HUD that carries the camera is part of the player and cannot name it in its own data, so
  // a camera without a target follows the run's player.
  const engine::Transform* t = target.get();
  if (t == nullptr) {
    const PlayerController* player = GameState::player.get();
    if (player == nullptr) return;
    t = player->transform().get();
  }
  transform()->set_position(t->position() + offset);
  transform()->set_local_euler_angles({angles.x, angles.y + t->local_euler_angles().y, angles.z});
}

}  // namespace game
