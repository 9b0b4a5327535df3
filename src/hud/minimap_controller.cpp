#include "src/hud/minimap_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/prefetch.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<MiniMapIcon> MiniMapIcon::fields{{"kind", &MiniMapIcon::kind},
                                                          {"icon", &MiniMapIcon::icon},
                                                          {"icon_above", &MiniMapIcon::icon_above},
                                                          {"icon_below", &MiniMapIcon::icon_below},
                                                          {"color", &MiniMapIcon::color}};

const engine::FieldTable<MinimapController> MinimapController::fields{
    {"minimapCamera", &MinimapController::minimapCamera},
    {"iconKinds", &MinimapController::iconKinds},
    {"iconPrefab", &MinimapController::iconPrefab}};
ENGINE_COMPONENT(MinimapController);

MinimapController::MinimapController() {
  pool.reserve(kTargetRoom);
  active.reserve(kTargetRoom);
}

void MinimapController::Start() {
  if (!minimapCamera) return;
  range = minimapCamera->orthographic_size();
  rangeSquared = range * range;
}

void MinimapController::Update() { UpdateIcons(); }

const MiniMapIcon* MinimapController::Row(int kind) const {
  if (kind < 0 || kind >= static_cast<int>(iconKinds.size())) return nullptr;
  return &iconKinds[static_cast<std::size_t>(kind)];
}

void MinimapController::Dress(engine::SpriteRenderer& renderer, int kind) const {
  if (const MiniMapIcon* row = Row(kind)) {
    renderer.set_sprite(row->icon);
    renderer.set_color(row->color);
  }
}

MinimapController::Target MinimapController::AddTarget(int kind, engine::Ref<engine::Transform> target) {
  if (!pool.empty()) {
    const Target reused = pool.back();
    if (engine::SpriteRenderer* renderer = reused.icon_renderer.get()) Dress(*renderer, kind);
    AddActive({kind, target, reused.icon_transform, reused.icon_renderer});
    pool.pop_back();
    return active.back();
  }
  if (!iconPrefab) return {};
  const engine::Ref<engine::Transform> icon = engine::Object::Instantiate(iconPrefab, transform(), false);
  const engine::Ref<engine::SpriteRenderer> renderer =
      icon ? icon->GetComponent<engine::SpriteRenderer>() : engine::Ref<engine::SpriteRenderer>{};
  if (!renderer) return {};
  Dress(*renderer, kind);
  AddActive({kind, target, icon, renderer});
  return active.back();
}

void MinimapController::AddActive(const Target& record) {
  active.push_back(record);
  if (record.icon_transform) record.icon_transform->game_object()->SetActive(true);
}

void MinimapController::RemoveTarget(const Target& record) {
  if (record.empty()) return;
  // A record that is not registered is never pooled: once its icon tracks another target, pooling
  // it again would hide that target's icon and later hand one icon to two targets.
  const auto it = std::find(active.begin(), active.end(), record);
  if (it == active.end()) return;
  active.erase(it);
  pool.push_back(record);
  if (record.icon_transform) record.icon_transform->game_object()->SetActive(false);
}

void MinimapController::RetargetTarget(const Target& record, engine::Ref<engine::Transform> target) {
  const auto it = std::find(active.begin(), active.end(), record);
  if (it != active.end()) it->target_transform = target;
}

void MinimapController::UpdateIcons() {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr || !minimapCamera || active.empty()) return;
  // What every icon shares is read once: the player, the view's radius and the icons' rotation,
  // flat and turned with the camera, as the icons' parent sees it.
  const engine::Vector3 p = CurrentPlayerTransform()->position();
  const float reach = minimapCamera->orthographic_size() - kEdgeInset;
  const float yaw = minimapCamera->transform()->euler_angles().y;
  const engine::Quaternion world_rotation = engine::Quaternion::Euler(90.0f, yaw, 0.0f);
  const engine::Quaternion local_rotation = engine::Quaternion::Inverse(transform()->rotation()) * world_rotation;
  // The icons' parent, which the loop does not move: the way into its space is read once.
  engine::WorldToLocal icons_space;
  icons_space.Read(*transform());
  const std::size_t n = active.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Each record names three objects allocated apart, each through its handle's slot: the slots
    // are asked for well ahead, then the objects the slots name, so the loop does not wait on
    // memory at every icon. Hints only.
    if (i + kSlotsAhead < n) {
      const Target& ahead = active[i + kSlotsAhead];
      ahead.target_transform.PrefetchSlot();
      ahead.icon_transform.PrefetchSlot();
      ahead.icon_renderer.PrefetchSlot();
    }
    if (i + kObjectsAhead < n) {
      const Target& ahead = active[i + kObjectsAhead];
      if (const engine::Transform* t = ahead.target_transform.get()) engine::detail::PrefetchLines(t, sizeof(engine::Transform));
      if (const engine::Transform* t = ahead.icon_transform.get()) engine::detail::PrefetchLines(t, sizeof(engine::Transform));
      if (const engine::SpriteRenderer* s = ahead.icon_renderer.get()) engine::detail::PrefetchLines(s, sizeof(engine::SpriteRenderer));
    }
    const Target& r = active[i];
    const engine::Transform* target = r.target_transform.get();
    engine::Transform* icon = r.icon_transform.get();
    engine::SpriteRenderer* renderer = r.icon_renderer.get();
    if (target == nullptr || icon == nullptr || renderer == nullptr) continue;
    const engine::Vector3 t = target->position();
    float dx = t.x - p.x;
    float dz = t.z - p.z;
    const float dy = t.y - p.y;
    const float d2 = dx * dx + dz * dz;
    if (reach > 0 && d2 > reach * reach) {
      const float k = reach / std::sqrt(d2);
      dx *= k;
      dz *= k;
    } else if (reach <= 0) {
      dx = dz = 0;
    }
    // Full alpha up to 5 units of height difference, 0.75 from 5.75 units on.
    engine::Color c = renderer->color();
    c.a = engine::Mathf::Clamp((8.0f - std::fabs(dy)) / 3.0f, 0.75f, 1.0f);
    renderer->set_color(c);
    if (const MiniMapIcon* row = Row(r.kind)) {
      renderer->set_sprite(dy > kHeightBand ? row->icon_above : (dy < -kHeightBand ? row->icon_below : row->icon));
    }
    icon->set_position({p.x + dx, p.y, p.z + dz}, icons_space);
    const engine::Quaternion q = icon->local_rotation();
    if (q.x != local_rotation.x || q.y != local_rotation.y || q.z != local_rotation.z || q.w != local_rotation.w)
      icon->set_local_rotation(local_rotation);
  }
}

}  // namespace game
