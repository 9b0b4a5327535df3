/*
 * Runs an objective in which the player uses up a set of points. Start hides the radius indicators
 * and publishes the full count, Activate switches the objective on, and from then on Update tests
 * the unused points each frame for distance, clear sight and the held interact input. A point's
 * marker object doubles as its state: while the marker is active the point is unused, and using
 * the point switches it off. Once Activate has sized it, minimap_targets runs parallel to points
 * by index.
 */
#include "src/arena/activation_points_objective.h"


#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/physics/physics_query.h"
#include "src/arena/objective_completion.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/scene/hud_notices.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<ActivationPointsObjective> ActivationPointsObjective::fields{
    {"points", &ActivationPointsObjective::points},
    {"radius", &ActivationPointsObjective::radius},
    {"unused_reference", &ActivationPointsObjective::unused_reference}};
ENGINE_COMPONENT(ActivationPointsObjective);

namespace {

// A null parent or a missing child gives an empty reference, so lookups can be chained: Indicator
// on a null point is simply empty.
Ref<engine::Transform> Child(const Ref<engine::Transform>& t, int i) {
  return t && t->child_count() > i ? t->GetChild(i) : Ref<engine::Transform>{};
}

Ref<engine::Transform> Marker(const Ref<engine::Transform>& point) { return Child(point, 0); }
Ref<engine::Transform> Indicator(const Ref<engine::Transform>& point) { return Child(Marker(point), 0); }

HudView* Hud() {
  const Player* p = GameState::player.get();
  return p != nullptr ? p->hud_view() : nullptr;
}

}  // namespace

void ActivationPointsObjective::Start() {
  used_count = 0;
  const int n = static_cast<int>(points.size());
  HudNotices::progress_count.Invoke(n, n);
  for (const Ref<engine::Transform>& point : points) {
    if (Ref<engine::Transform> indicator = Indicator(point)) {
      indicator->game_object()->SetActive(false);
      indicator->set_local_scale({radius, radius, radius});
    }
  }
}

void ActivationPointsObjective::Activate() {
  // The arena spawner calls this on every frame of the end phase; without the guard each call
  // would add the minimap targets again.
  if (active) return;
  active = true;
  set_enabled(true);
  HudView* hud = Hud();
  minimap_targets.assign(points.size(), MinimapTarget{});
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (Ref<engine::Transform> indicator = Indicator(points[i])) indicator->game_object()->SetActive(true);
    if (hud != nullptr && hud->HasMinimap() && points[i]) minimap_targets[i] = hud->AddMinimapTarget(kMinimapIcon, points[i]);
  }
}

void ActivationPointsObjective::Update() {
  if (!active) return;
  Player* player = GameState::player.get();
  if (player == nullptr) return;
  HudView* hud = player->hud_view();
  const Vector3 at = player->transform()->position();
  const Vector3 eye = player->camera_transform ? player->camera_transform->position() : at;
  const int n = static_cast<int>(points.size());
  for (int i = 0; i < n; ++i) {
    const Ref<engine::Transform>& point = points[static_cast<std::size_t>(i)];
    Ref<engine::Transform> marker = Marker(point);
    if (!marker || !marker->game_object()->active_self()) continue;
    const Vector3 p = point->position();
    // Height does not count: only x and z measure the reach.
    const float dx = p.x - at.x;
    const float dz = p.z - at.z;
    // Squared lengths avoid a root. With radius 3, offsets of 2 and 2 give 8 against 9 and are in
    // reach; 3 and 1 give 10 and are not.
    if (dx * dx + dz * dz > radius * radius) continue;
    const Vector3 to_point = p - eye;
    // The ray ends at the point, so only something between the camera and the point blocks it, not
    // what stands behind.
    if (engine::Physics::Raycast(eye, to_point.normalized(), to_point.magnitude(), kSightMask)) continue;
    HudNotices::typed_message.Invoke(0, kPromptSeconds);
    if (!(player->input && player->input->interact_held)) continue;
    if (static_cast<std::size_t>(i) < minimap_targets.size() && minimap_targets[static_cast<std::size_t>(i)]) {
      if (hud != nullptr) hud->RemoveMinimapTarget(minimap_targets[static_cast<std::size_t>(i)]);
      minimap_targets[static_cast<std::size_t>(i)] = {};
    }
    marker->game_object()->SetActive(false);
    if (Ref<engine::Transform> second = Child(point, 1)) {
      if (Ref<engine::Animator> animator = second->GetComponent<engine::Animator>()) animator->SetTrigger(kActivationTrigger);
    }
    if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(kActivationSound, 0, 1.0f);
    ++used_count;
    // The first argument is what remains: after the second of five points it sends 3 and 5.
    HudNotices::progress_count.Invoke(n - used_count, n);
  }
  // Update keeps running afterwards, so `done` limits completion to one call. An empty list
  // completes on the first active frame with a player, since 0 >= 0.
  if (!done && used_count >= n) {
    done = true;
    ObjectiveCompletion::Complete(false);
  }
}

}  // namespace game
