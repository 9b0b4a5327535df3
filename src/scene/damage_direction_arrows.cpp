#include "src/scene/damage_direction_arrows.h"

#include <algorithm>
#include <utility>

#include "engine/app/screen.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "src/core/game_state.h"
#include "src/scene/edge_arrow_placement.h"
#include "src/scene/player_camera.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<DamageDirectionArrows> DamageDirectionArrows::fields{
    {"arrowParent", &DamageDirectionArrows::arrowParent}, {"arrowPrefab", &DamageDirectionArrows::arrowPrefab}};
ENGINE_COMPONENT(DamageDirectionArrows);

namespace {

void ShowImage(const ArrowDamageOnHUD& entry, bool on) {
  if (engine::Image* image = entry.image.get()) image->set_enabled(on);
}

}  // namespace

void DamageDirectionArrows::Initialise() {
  arrows = {};
  for (ArrowDamageOnHUD& entry : arrows) {
    if (!arrowPrefab) break;
    const engine::Ref<engine::GameObject> arrow = engine::Object::Instantiate(arrowPrefab, arrowParent, false);
    if (!arrow) continue;
    entry.arrow_transform = arrow->transform().As<engine::RectTransform>();
    if (entry.arrow_transform) entry.image = arrow->GetComponent<engine::Image>();
  }
  // The count belongs to the pool it counts: entries left live in a pool of an earlier scene would
  // otherwise count in the new one, where nothing would ever retire them.
  liveCount = 0;
  ready = true;
}

void DamageDirectionArrows::AddIntensity(engine::Vector3 source, float amount) {
  // At most 19 of the 20 entries are ever live.
  if (!ready || liveCount >= kArrowCount - 1) return;
  ArrowDamageOnHUD& entry = arrows[static_cast<std::size_t>(liveCount)];
  // A retired entry keeps its non-positive remainder, so a new arrow may start a little below 1.
  entry.intensity = std::min(1.0f, entry.intensity + amount);
  entry.source_position = source;
  ++liveCount;
}

void DamageDirectionArrows::UpdateArrows() {
  const PlayerCamera* player = CurrentPlayerCamera();
  const engine::Transform* camera = player != nullptr ? player->camera_transform.get() : nullptr;
  const float dt = engine::Time::delta_time();
  const float half_width = static_cast<float>(engine::Screen::width()) * 0.5f;
  const float half_height = static_cast<float>(engine::Screen::height()) * 0.5f;
  for (int i = 0; i < kArrowCount; ++i) {
    ArrowDamageOnHUD& entry = arrows[static_cast<std::size_t>(i)];
    if (entry.intensity <= 0) {
      ShowImage(entry, false);
      continue;
    }
    if (camera == nullptr) continue;
    entry.intensity -= dt;
    const engine::Vector3 d = (entry.source_position - CurrentPlayerTransform()->position()).normalized();
    const float a = edge_arrow::Angle(d, camera->right());
    ShowImage(entry, true);
    if (engine::RectTransform* rt = entry.arrow_transform.get()) {
      const engine::Vector3 base = edge_arrow::BaseOffset(a);
      rt->set_anchored_position({base.x, base.y});
      rt->set_anchored_position(edge_arrow::Clamp(rt->anchored_position(), half_width, half_height));
      rt->set_rotation(edge_arrow::Rotation(a));
    }
    // Drawn on this frame, hidden on the next.
    if (entry.intensity <= 0) RemoveAt(i);
  }
}

void DamageDirectionArrows::RemoveAt(int index) {
  if (index < 0 || index >= kArrowCount || liveCount <= 0) return;
  --liveCount;
  std::swap(arrows[static_cast<std::size_t>(index)], arrows[static_cast<std::size_t>(liveCount)]);
}

}  // namespace game
