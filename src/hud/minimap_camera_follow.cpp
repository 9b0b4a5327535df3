#include "src/hud/minimap_camera_follow.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<MinimapCameraFollow> MinimapCameraFollow::fields{
    {"target", &MinimapCameraFollow::target}, {"offset", &MinimapCameraFollow::offset},
    {"angles", &MinimapCameraFollow::angles}};
ENGINE_COMPONENT(MinimapCameraFollow);

void MinimapCameraFollow::Update() {
  // The HUD that carries the camera is part of the player and cannot name it in its own data, so
  // a camera without a target follows the run's player. The player's body keeps its heading; his
  // view turns his camera, so that is the yaw the minimap turns with.
  const engine::Transform* t = target.get();
  float yaw = t != nullptr ? t->local_euler_angles().y : 0.0f;
  if (t == nullptr) {
    const PlayerCamera* player = CurrentPlayerCamera();
    if (player == nullptr) return;
    t = CurrentPlayerTransform().get();
    const engine::Transform* view = player->camera_transform.get();
    yaw = (view != nullptr ? view : t)->euler_angles().y;
  }
  transform()->set_position(t->position() + offset);
  transform()->set_local_euler_angles({angles.x, angles.y + yaw, angles.z});
}

}  // namespace game
