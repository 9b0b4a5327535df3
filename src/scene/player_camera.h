#pragma once
// One record of the player's state (src/scene/player.h holds them all, with the commands): code
// that reads only this record includes this header and reaches it through the accessor below.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "src/core/shake_profile.h"

namespace game {

// The first-person camera and the screen effects drawn over it.
struct PlayerCamera {
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Transform> camera_transform;
  float base_fov = 0.0f;
  float target_fov = 0.0f;
  float flash_amount = 0.0f;
  // The camera effects running, and the offset they add to the weapon models, which moves towards
  // the sum of their offsets.
  int cam_fx_count = 0;
  engine::Vector3 cam_offset{0, 0, 0};
  engine::Vector3 cam_offset_target{0, 0, 0};
  // The weapon models' equip-in blend, 1 when done.
  float equip_in_progress = 0.0f;
  ShakeProfile default_shake;
  engine::Ref<engine::Behaviour> crosshair;
  engine::Ref<engine::Material> screen_material;
};

// The record of the player in GameState.player; null without one.
PlayerCamera* CurrentPlayerCamera();

}  // namespace game
