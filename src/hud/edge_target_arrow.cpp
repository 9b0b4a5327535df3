/*
 * Turns the direction from the player to a target into an angle against the camera's right axis,
 * and from it places and rotates an arrow on the screen. Everything is worked out afresh on each
 * update, and the arrow is hidden by disabling its image, not its object.
 */
#include "src/hud/edge_target_arrow.h"

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "src/core/game_state.h"
#include "src/scene/edge_arrow_placement.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<EdgeTargetArrow> EdgeTargetArrow::fields{{"target", &EdgeTargetArrow::target},
                                                                  {"arrowRect", &EdgeTargetArrow::arrowRect}};
ENGINE_COMPONENT(EdgeTargetArrow);

void EdgeTargetArrow::Update() {
  engine::RectTransform* rect = arrowRect.get();
  if (rect == nullptr) return;
  const engine::Ref<engine::Image> image = rect->GetComponent<engine::Image>();
  const engine::Transform* t = target.get();
  if (t == nullptr || !t->game_object()->active_in_hierarchy()) {
    if (image) image->set_enabled(false);
    return;
  }
  const PlayerCamera* player = CurrentPlayerCamera();
  const engine::Transform* camera = player != nullptr ? player->camera_transform.get() : nullptr;
  // Without a camera there is no angle to measure, so the arrow stays as the last update left it.
  if (camera == nullptr) return;
  const engine::Vector3 d = (t->position() - CurrentPlayerTransform()->position()).normalized();
  const float a = edge_arrow::Angle(d, camera->right());
  lastAngle = a;
  // The limits themselves count as ahead: 60, 90 and 120 hide the arrow, while 130 shows it.
  const bool shown = a > kAheadHigh || a < kAheadLow;
  if (image) image->set_enabled(shown);
  if (!shown) return;
  const engine::Vector3 base = edge_arrow::BaseOffset(a);
  rect->set_anchored_position({base.x, base.y});
  // Reads back the position just set and limits it by half the screen size, 960 and 540 on a 1920
  // by 1080 screen.
  rect->set_anchored_position(edge_arrow::Clamp(rect->anchored_position(), static_cast<float>(engine::Screen::width()) * 0.5f,
                                                static_cast<float>(engine::Screen::height()) * 0.5f));
  rect->set_rotation(edge_arrow::Rotation(a));
}

}  // namespace game
