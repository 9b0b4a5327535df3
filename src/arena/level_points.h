#pragma once
// The registry of an arena scene: the level's hand-placed points, its objectives and its enemy
// spawner. Published in GameState.level_points when it wakes; besides holding references it builds
// two buffers of spawn positions, places the player on a start point on its first frame, runs the
// level's hazard strike while one is requested, and tests whether the player aims at or stands by
// an interactive target (UpdateTargetMarker).
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "src/core/fixed_buffer.h"
#include "src/enemies/hazard_spawner_behaviour.h"
#include "src/scene/level_points_view.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

class ArenaEnemySpawner;
class LevelExit;
class ActivationPointsObjective;
class DestroyTargetsObjective;
class BossObjective;
class LevelTimeline;

// Which test decides whether an interactive target counts as in view or in reach.
enum class TargetCheckMode : int32_t {
  ScreenBox = 0,      // its projection inside a box around the screen centre, with a clear line
  Near = 1,           // within 8 units
  LookAtMasked = 2,   // the camera ray against the level layers first hits it
  ClearLineNear = 3,  // the line from the player first hits it, within 8 units
  LookAt = 4,         // the camera ray against the default layers first hits it
};

// What a caller of UpdateTargetMarker asks for.
struct TargetMarkerSettings {
  TargetCheckMode mode = TargetCheckMode::ScreenBox;
  engine::Vector2 margin{0, 0};  // half-width and half-height of the screen box, canvas units
  float max_distance = 0.0f;     // length of the camera ray of the look tests
};

class LevelPoints : public LevelPointsView {
 public:
  // The free spots, the agility zones and the enemy arrows are LevelPointsView's
  // (src/scene/level_points_view.h).
  TransformList roam_points;
  TransformList summon_points;
  TransformList shop_spots;
  std::array<engine::Ref<engine::Transform>, 9> boss_anchors{};  // used in pairs
  engine::Ref<engine::Transform> effect_point;
  engine::Ref<engine::Transform> chest_point_a;  // reward beacon of chest placement 1
  engine::Ref<engine::Transform> chest_point_b;  // reward beacon of chest placement 3
  std::vector<engine::Ref<engine::Component>> start_hidden;  // their objects are hidden at Start
  TransformList teleport_points;
  TransformList aim_points;
  TransformList aim_points_b;
  TransformList player_points;
  TransformList spawn_points_a;
  TransformList spawn_points_b;
  TransformList player_start_points;
  HazardSpawnerBehaviour hazard_spawner;
  engine::Ref<engine::Object> unused_reference;
  engine::Ref<engine::Material> hazard_material;
  engine::Ref<LevelExit> exit_objective;                      // mode kind 9
  engine::Ref<ActivationPointsObjective> activation_objective;  // mode kinds 10 and 13
  engine::Ref<engine::Behaviour> mode11_objective;            // mode kind 11
  engine::Ref<DestroyTargetsObjective> destroy_objective;     // mode kinds 12 and 16
  engine::Ref<engine::Behaviour> mode_effect_object;          // the seal objective
  engine::Ref<BossObjective> boss_objective;                  // mode kind 15
  bool hazard_strike_requested = false;
  engine::Ref<ArenaEnemySpawner> arena_spawner;
  engine::Ref<engine::Object> enemy_kind_hook;
  engine::Ref<engine::Transform> marker_parent;
  bool start_placed = false;
  FixedBuffer<engine::Vector3> spawn_positions_a;
  FixedBuffer<engine::Vector3> spawn_positions_b;

  // --- What the arena spawner reads of the level (its level scripts) ---
  engine::Ref<LevelTimeline> timeline;            // may be absent
  engine::Ref<engine::GameObject> finale_prefab;  // instantiated at the end time of a non-looping run

  // --- The stationary bosses' places (may be empty) ---
  TransformList boss_points;  // entry 0: the arena centre, its child 0 shown while the volley turret lives
  TransformList minion_points;
  engine::Ref<engine::Transform> parking_point;  // where the turret moves the kinds it must not clear

  // --- Run shop stations (read by a station shop; may be empty) ---
  std::vector<engine::Ref<engine::Transform>> shop_stations;

  // --- Falling pods: the scene's drop spots, and the free ones among them (filled when it wakes;
  // a pod takes its spot out while it falls and stands) ---
  TransformList drop_spot_points;
  FixedBuffer<engine::Vector3> drop_spots;
  // The guardian points: each holds its guardian enemy as child 0, a buff zone and its mode visuals
  // as children 6 to 8; the guardian-point enemy wakes them.
  TransformList guardian_points;
  // The orbit-beam enemy's level points: the centres it orbits (entry 0 is also the zone box of its
  // hazard attack), where it stands for its sweeps, the sweeps' ends, and the marker whose x the
  // player must be at or below for the hazard attack to start.
  TransformList orbit_points;
  engine::Ref<engine::Transform> relocation_point;
  engine::Ref<engine::Transform> sweep_a_start;
  engine::Ref<engine::Transform> sweep_a_end;
  engine::Ref<engine::Transform> sweep_b_start;
  engine::Ref<engine::Transform> sweep_b_end;
  engine::Ref<engine::Transform> sweep_c_start;
  engine::Ref<engine::Transform> sweep_c_end;
  engine::Ref<engine::Transform> zone_marker;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Asks for the level's hazard strike; a request while one runs only keeps it running.
  void RequestHazardStrike() { hazard_strike_requested = true; }

  // True when the target counts as in view or in reach this frame under the settings' test. Also
  // places the target's screen marker (may be missing) on its projection, hides it while the test
  // fails or the interact key is held, and shows the typed prompt of message_kind while the test
  // passes and allow_prompt is set. False, and nothing else, for a target behind the camera, a
  // missing target or a level without its beacon canvas. Called every frame by each level machine.
  static constexpr float kTargetPromptSeconds = 0.075f;
  static constexpr float kTargetReachSq = 64.0f;  // 8 units
  bool UpdateTargetMarker(const engine::Ref<engine::Transform>& target,
                          const engine::Ref<engine::RectTransform>& marker, int message_kind,
                          const engine::Ref<engine::Transform>& expected, TargetMarkerSettings& settings,
                          bool allow_prompt);

  static const engine::FieldTable<LevelPoints> fields;
};

}  // namespace game
