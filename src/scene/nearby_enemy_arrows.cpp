/*
 * Runs a fixed pool of arrow images through a per-frame cycle. Initialise fills the pool,
 * AddTarget claims entries from the front and lights their images, and UpdateMarkers places the
 * claimed arrows, hides the rest and resets the claim counter. The calls share `arrows` and
 * `usedCount`, so the claims of a frame must come before its UpdateMarkers.
 */
#include "src/scene/nearby_enemy_arrows.h"

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "src/core/game_state.h"
#include "src/scene/edge_arrow_placement.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<NearbyEnemyArrows> NearbyEnemyArrows::fields{
    {"maxArrows", &NearbyEnemyArrows::maxArrows}, {"radius", &NearbyEnemyArrows::radius},
    {"arrowParent", &NearbyEnemyArrows::arrowParent}, {"arrowPrefab", &NearbyEnemyArrows::arrowPrefab}};
ENGINE_COMPONENT(NearbyEnemyArrows);

void NearbyEnemyArrows::Initialise() {
  // A negative maxArrows gives an empty pool, and every claim is then refused.
  arrows.assign(static_cast<std::size_t>(std::max(0, maxArrows)), ArrowEnemyClose{});
  for (ArrowEnemyClose& entry : arrows) {
    // Without a prefab the entries keep null references: they can still be claimed, but nothing is
    // drawn for them.
    if (!arrowPrefab) break;
    const engine::Ref<engine::GameObject> arrow = engine::Object::Instantiate(arrowPrefab, arrowParent, false);
    if (!arrow) continue;
    entry.arrow_transform = arrow->transform().As<engine::RectTransform>();
    entry.arrow_graphic = arrow->GetComponent<engine::Image>();
  }
  usedCount = 0;
}

// Both limits matter, since the pool keeps its size when maxArrows changes later: raised from 5 to
// 8 without a new Initialise, claims still stop at 5.
void NearbyEnemyArrows::AddTarget(engine::Vector3 enemy_position, float alpha, float sqr_distance) {
  // The first enemies of the pass get the slots, not the nearest.
  if (usedCount >= maxArrows || usedCount >= static_cast<int>(arrows.size())) return;
  ArrowEnemyClose& entry = arrows[static_cast<std::size_t>(usedCount++)];
  entry.target_position = enemy_position;
  entry.active = true;
  entry.sqr_distance = sqr_distance;
  if (engine::Image* image = entry.arrow_graphic.get()) {
    image->set_enabled(true);
    engine::Color c = image->color();
    c.a = alpha;
    image->set_color(c);
  }
}

void NearbyEnemyArrows::UpdateMarkers() {
  const PlayerCamera* player = CurrentPlayerCamera();
  const engine::Transform* camera = player != nullptr ? player->camera_transform.get() : nullptr;
  // Both directions lie in the ground plane, and the half screen is taken in whole pixels.
  const float half_width = static_cast<float>(engine::Screen::width() / 2);
  const float half_height = static_cast<float>(engine::Screen::height() / 2);
  for (ArrowEnemyClose& entry : arrows) {
    engine::Image* image = entry.arrow_graphic.get();
    if (!entry.active) {
      if (image != nullptr) image->set_enabled(false);
      continue;
    }
    if (camera == nullptr) continue;
    // A camera was found, so GameState.player is set and the transform comes from that same
    // player.
    const engine::Vector3 p = CurrentPlayerTransform()->position();
    const engine::Vector3 d = engine::Vector3{entry.target_position.x - p.x, 0, entry.target_position.z - p.z}.normalized();
    const engine::Vector3 right = camera->right();
    // Height is dropped and the vectors normalized again, so neither an enemy's elevation nor the
    // camera's tilt affects the angle.
    const float a = edge_arrow::Angle(d, engine::Vector3{right.x, 0, right.z}.normalized());
    if (image != nullptr) image->set_enabled(true);
    if (engine::RectTransform* rt = entry.arrow_transform.get()) {
      // The angle alone fixes the unclamped offset; the half screen then limits it, and the same
      // angle turns the arrow.
      const engine::Vector3 base = edge_arrow::BaseOffset(a);
      rt->set_local_position({base.x, base.y, 0});
      const engine::Vector3 placed = rt->local_position();
      const engine::Vector2 held = edge_arrow::Clamp({placed.x, placed.y}, half_width, half_height);
      rt->set_local_position({held.x, held.y, 0});
      rt->set_rotation(edge_arrow::Rotation(a));
    }
    entry.active = false;
  }
  usedCount = 0;
}

}  // namespace game
