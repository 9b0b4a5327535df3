/*
 * Prepares a level for play and then serves it each frame. Awake publishes the instance and copies
 * point positions into buffers, Start hides the objects that begin hidden, and the first Update
 * places the player. Later Updates advance the hazard strike for as long as its request flag is
 * set. UpdateTargetMarker stands apart from that sequence: it keeps no state here, and works from
 * the player, the main camera and the beacon canvas as they are at the call.
 */
#include "src/arena/level_points.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "engine/render/camera.h"
#include "engine/app/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/game_manager.h"
#include "src/arena/seal_objective.h"
#include "src/arena/beacon_delivery_objective.h"
#include "src/arena/activation_points_objective.h"
#include "src/arena/boss_objective.h"
#include "src/arena/destroy_targets_objective.h"
#include "src/arena/level_exit.h"
#include "src/arena/pickup_beacon_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player_input_state.h"
#include "src/scene/nearby_enemy_arrows.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

// Each string is tied to one member. State built while running, such as start_placed,
// hazard_strike_requested and the position buffers, has no entry.
const engine::FieldTable<LevelPoints> LevelPoints::fields{
    {"free_spot_points", &LevelPoints::free_spot_points},
    {"roam_points", &LevelPoints::roam_points},
    {"summon_points", &LevelPoints::summon_points},
    {"boss_points", &LevelPoints::boss_points},
    {"minion_points", &LevelPoints::minion_points},
    {"parking_point", &LevelPoints::parking_point},
    {"shop_spots", &LevelPoints::shop_spots},
    {"boss_anchors", &LevelPoints::boss_anchors},
    {"effect_point", &LevelPoints::effect_point},
    {"chest_point_a", &LevelPoints::chest_point_a},
    {"chest_point_b", &LevelPoints::chest_point_b},
    {"start_hidden", &LevelPoints::start_hidden},
    {"teleport_points", &LevelPoints::teleport_points},
    {"free_spot_candidates", &LevelPoints::free_spot_candidates},
    {"aim_points", &LevelPoints::aim_points},
    {"aim_points_b", &LevelPoints::aim_points_b},
    {"player_points", &LevelPoints::player_points},
    {"spawn_points_a", &LevelPoints::spawn_points_a},
    {"spawn_points_b", &LevelPoints::spawn_points_b},
    {"player_start_points", &LevelPoints::player_start_points},
    {"enemy_manager_hook", &LevelPoints::enemy_manager_hook},
    {"hazard_spawner", &LevelPoints::hazard_spawner},
    {"unused_reference", &LevelPoints::unused_reference},
    {"hazard_material", &LevelPoints::hazard_material},
    {"exit_objective", &LevelPoints::exit_objective},
    {"activation_objective", &LevelPoints::activation_objective},
    {"mode11_objective", &LevelPoints::mode11_objective},
    {"destroy_objective", &LevelPoints::destroy_objective},
    {"mode_effect_object", &LevelPoints::mode_effect_object},
    {"boss_objective", &LevelPoints::boss_objective},
    {"arena_spawner", &LevelPoints::arena_spawner},
    {"enemy_kind_hook", &LevelPoints::enemy_kind_hook},
    {"enemy_list_watcher", &LevelPoints::enemy_list_watcher},
    {"marker_parent", &LevelPoints::marker_parent},
    {"finale_prefab", &LevelPoints::finale_prefab},
    {"shop_stations", &LevelPoints::shop_stations},
    {"drop_spot_points", &LevelPoints::drop_spot_points},
    {"guardian_points", &LevelPoints::guardian_points},
    {"orbit_points", &LevelPoints::orbit_points},
    {"relocation_point", &LevelPoints::relocation_point},
    {"sweep_a_start", &LevelPoints::sweep_a_start},
    {"sweep_a_end", &LevelPoints::sweep_a_end},
    {"sweep_b_start", &LevelPoints::sweep_b_start},
    {"sweep_b_end", &LevelPoints::sweep_b_end},
    {"sweep_c_start", &LevelPoints::sweep_c_start},
    {"sweep_c_end", &LevelPoints::sweep_c_end},
    {"zone_marker", &LevelPoints::zone_marker},
};
ENGINE_COMPONENT(LevelPoints);

namespace {

// Positions are copied, so a point that moves later is not followed. The capacity is the full list
// size even when points are lost: five entries with one null give four positions in a buffer made
// for five.
FixedBuffer<Vector3> PositionsOf(const LevelPoints::TransformList& points) {
  FixedBuffer<Vector3> buffer(static_cast<int>(points.size()));
  // A point the scene lost leaves its slot unused rather than a position at the origin.
  for (const Ref<engine::Transform>& point : points) {
    if (point) buffer.Add(point->position());
  }
  return buffer;
}

// The transform a cast hit: its collider's body, or the collider itself.
Ref<engine::Transform> HitTransformOf(bool hit, const engine::RaycastHit& info) {
  // The hit record is read only after a real hit; a miss gives an empty reference, which the
  // callers test for.
  return hit ? info.transform() : Ref<engine::Transform>{};
}

}  // namespace

void LevelPoints::Awake() {
  // Publishing in Awake lets code that runs from Start onwards find the level through GameState.
  GameState::level_points = Ref<LevelPoints>(this);
  free_spot_scratch.clear();
  // Leaves the scratch list empty but with room for one entry per free spot.
  free_spot_scratch.reserve(free_spot_points.size());
  spawn_positions_a = PositionsOf(spawn_points_a);
  spawn_positions_b = PositionsOf(spawn_points_b);
  drop_spots = PositionsOf(drop_spot_points);
}

void LevelPoints::Start() {
  hazard_spawner.ActivateHelper({});
  // The list names components, but the whole object that carries each one is switched off.
  for (const Ref<engine::Component>& hidden : start_hidden) {
    if (hidden) hidden->game_object()->SetActive(false);
  }
}

void LevelPoints::Update() {
  if (!start_placed) {
    // Set before the checks below, so placement is tried once: with no player or no start points
    // on this frame, the player stays where he is and no later frame tries again.
    start_placed = true;
    Player* player = GameState::player.get();
    int n = static_cast<int>(player_start_points.size());
    if (player != nullptr && n > 0) {
      // The size test comes first so that index 10 is read only when it exists; a shorter list
      // counts as the best count not being reached.
      const GameManager* gm = GameState::game_manager.get();
      const auto& counts = GameState::stats.stage_counts;
      // Mode kind 10 keeps a new player on the first four points until stage 10's best count is reached.
      const bool early_mode_10 = gm != nullptr && static_cast<int>(gm->mode) == 10 &&
                                 (counts.size() <= 10 || counts[10] < 144000);
      // Seven points are cut to four, while a list of two stays at two. The upper bound of Range
      // is exclusive, so the index drawn is at most n - 1.
      if (early_mode_10) n = std::min(n, 4);
      if (const engine::Transform* start =
              player_start_points[static_cast<std::size_t>(engine::Random::Range(0, n))].get()) {
        engine::Transform& t = *player->transform();
        t.set_position(start->position());
        // A non-zero showcase_switch replaces the point's own rotation with a fixed yaw of -90
        // degrees; the position is taken from the point either way.
        t.set_rotation(Player::showcase_switch != 0 ? engine::Quaternion::Euler(0, -90, 0) : start->rotation());
      }
    }
  }
  if (hazard_strike_requested) {
    // The end of a wave is noticed on the Update after it was flagged. Both flags are cleared
    // together, because a wave_done left set would end the next request before it advanced at all.
    if (hazard_spawner.wave_done) {
      hazard_spawner.wave_done = false;
      hazard_strike_requested = false;
    } else {
      hazard_spawner.UpdateSpecialAttack(engine::Time::delta_time());
    }
  }
}

// Projects the target, lets the chosen mode decide visible, then applies that answer to the marker
// and the prompt. The early returns leave the marker exactly as it was, so a marker already shown
// is not hidden by them. settings is only read.
bool LevelPoints::UpdateTargetMarker(const Ref<engine::Transform>& target, const Ref<engine::RectTransform>& marker,
                                     int message_kind, const Ref<engine::Transform>& expected,
                                     TargetMarkerSettings& settings, bool allow_prompt) {
  const PickupBeaconSpawner* beacons = GameState::pickup_beacons.get();
  Player* player = GameState::player.get();
  const Ref<engine::Camera> camera = engine::Camera::main();
  if (!target || beacons == nullptr || !beacons->canvas || player == nullptr || !camera) return false;
  const Vector3 t = target->position();
  const Vector3 p = player->transform()->position();
  // The projected point lies one unit above the target's origin, while the distance and line tests
  // below use the origin itself.
  const Vector3 screen = camera->WorldToScreenPoint(t + Vector3{0, 1, 0});
  // Dividing by the canvas scale puts the projection, the screen size and the margins in the same
  // units: a screen 1920 pixels wide at scale 1.5 is 1280 units, with its centre at 640.
  const float s = beacons->canvas->scale_factor();
  float x = screen.x / s;
  float y = screen.y / s;
  const float w = static_cast<float>(engine::Screen::width()) / s;
  const float h = static_cast<float>(engine::Screen::height()) / s;
  const float distance_sq = (t - p).sqr_magnitude();
  const int level_mask = EnemyManager::level_mask();
  // Behind the camera nothing shows; the lines below are cast only where their answer decides (a
  // console asks every frame).
  if (screen.z < 0.0f) return false;
  bool visible = true;
  switch (settings.mode) {
    case TargetCheckMode::ScreenBox: {
      // The marker is held at the box edge so that it points the way to a target outside it.
      const auto clamp_axis = [&visible](float& v, float centre, float margin) {
        if (v > centre + margin) {
          v = centre + margin;
          visible = false;
        } else if (v < centre - margin) {
          v = centre - margin;
          visible = false;
        }
      };
      // On a canvas 1280 units wide, a margin of 200 gives a box from 440 to 840: x = 1000 becomes
      // 840 and the test fails, while x = 840 passes.
      clamp_axis(x, w * 0.5f, settings.margin.x);
      clamp_axis(y, h * 0.5f, settings.margin.y);
      // The line is cast only for a target inside the box, and any level collider between target
      // and player fails the test.
      if (visible && engine::Physics::Linecast(t, p, level_mask)) visible = false;
      break;
    }
    case TargetCheckMode::Near:
      // Compared as squares, with the limit included: a target exactly 8 units away gives 64 and
      // passes.
      visible = distance_sq <= kTargetReachSq;
      break;
    case TargetCheckMode::LookAtMasked:
    case TargetCheckMode::LookAt: {
      // The player's own camera transform is preferred for the ray; the main camera stands in when
      // he has none.
      const engine::Transform* eye = player->camera_transform ? player->camera_transform.get() : camera->transform().get();
      const int mask = settings.mode == TargetCheckMode::LookAt ? engine::Physics::DefaultRaycastLayers : level_mask;
      engine::RaycastHit hit;
      // The look modes need a max_distance from the caller, since the default of 0 leaves the ray
      // no length.
      const bool any = engine::Physics::Raycast(eye->position(), eye->forward().normalized(), hit, settings.max_distance, mask);
      const Ref<engine::Transform> seen = HitTransformOf(any, hit);
      // The test for an empty reference matters when expected is empty too: without it, a ray that
      // hit nothing would compare equal and pass.
      visible = seen && seen == expected;
      break;
    }
    case TargetCheckMode::ClearLineNear: {
      // A line that hits nothing fails as well: the target must be the first thing the line meets.
      visible = false;
      // Out of reach, the cast is skipped and visible stays false. The negated comparison also
      // rejects a distance that is not a number.
      if (!(distance_sq <= kTargetReachSq)) break;
      engine::RaycastHit hit;
      const bool any = engine::Physics::Linecast(p, t, hit, level_mask);
      const Ref<engine::Transform> seen = HitTransformOf(any, hit);
      visible = seen && seen == expected;
      break;
    }
  }
  // SetActive is called only when the marker's own state differs from the wanted one.
  if (marker && marker->game_object()->active_self() != visible) marker->game_object()->SetActive(visible);
  const bool result = visible;
  // Holding the interact key hides the marker but leaves result true, so the caller still learns
  // that the target is valid while the key is down.
  if (result && player->input && player->input->interact_held && marker) marker->game_object()->SetActive(false);
  if (marker) {
    // Both anchors go to the bottom left corner, the origin from which x and y are measured, so
    // the projection can be used directly as the anchored position.
    marker->set_anchor_min({0, 0});
    marker->set_anchor_max({0, 0});
    marker->set_anchored_position({x, y});
  }
  // The prompt is asked for again on each passing call, for 0.075 seconds at a time, so it is kept
  // up by repeated calls and not by a state held here.
  if (allow_prompt && result) HudNotices::typed_message.Invoke(message_kind, kTargetPromptSeconds);
  return result;
}

}  // namespace game
