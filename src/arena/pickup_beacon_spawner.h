#pragma once
// The arena's source of timed special pickups (beacons): one-shot events at fixed run times,
// periodic series, and requests of other code (a dead boss's or elite's reward). Each beacon gets an
// on-screen arrow from a fixed set of 20, blinks faster and faster as its life runs out, and is
// withdrawn when it expires. Published in GameState.pickup_beacons; its canvas also scales the
// level points' target markers.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace game {

class Pickup;

// One beacon kind of the table; `kind` is both the pool kind and the key it is asked for by.
struct POISpawn {
  int32_t kind = 0;
  float lifetime = 0;
  float steady_time = 0;  // seconds at the start of the life without blinking
  engine::Ref<engine::Sprite> sprite;
  engine::Color color{0, 0, 0, 0};

  static const engine::FieldTable<POISpawn> fields;
};

struct BeaconEvent {
  float time = 0;  // run seconds
  int32_t key = 0;
  bool fired = false;  // runtime

  static const engine::FieldTable<BeaconEvent> fields;
};

struct BeaconSchedule {
  float start_time = 0;  // run seconds after which the periodic series runs
  int32_t key = 0;       // beacon kind of the periodic series
  float interval = 0;    // 0 or less: no periodic series
  std::vector<BeaconEvent> events;
  float accumulator = 0;  // runtime

  static const engine::FieldTable<BeaconSchedule> fields;
};

// An arrow slot; free when its target is missing or inactive.
struct POIArrow {
  float remaining = 0;
  float duration = 0;
  float steady_time = 0;
  engine::Ref<engine::RectTransform> arrow_transform;
  engine::Ref<Pickup> target;
  float blink_timer = 0;
};

class PickupBeaconSpawner : public engine::Behaviour {
 public:
  static constexpr int kArrowCount = 20;
  static constexpr int kNoSlot = -1;
  static constexpr int kRecentCount = 4;
  static constexpr int kRecentPointKey = 4;  // the kind that avoids its last four points
  static constexpr int kRecentSearchLimit = 1000;

  std::vector<POISpawn> beacon_table;
  std::vector<BeaconSchedule> schedule;
  std::vector<engine::Ref<engine::GameObject>> beacon_points;
  engine::Ref<engine::Component> canvas_holder;
  engine::Ref<engine::Transform> arrow_parent;
  engine::Ref<engine::GameObject> arrow_prefab;  // root: a RectTransform and an Image
  std::array<POIArrow, kArrowCount> arrows{};
  engine::Ref<engine::Canvas> canvas;
  std::vector<int> point_order;
  int chosen_point = 0;
  std::array<int, kRecentCount> recent_points{-1, -1, -1, -1};
  int recent_pos = 0;

  // Beacons placed, taken and expired in this scene, for the run's report.
  int spawned_count = 0;
  int expired_count = 0;
  int evicted_count = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Places a beacon of the table entry with this key, at the position or at a random beacon point.
  void SpawnBeacon(int key, bool at_position, engine::Vector3 position = {0, 0, 0});
  // The first entry of that kind, or an all-zero entry.
  POISpawn FindEntry(int key) const;
  // The first free arrow slot, or kNoSlot.
  int FindFreeSlot() const;
  // How far beacon times of length x are brought forward (stat 95 and the capped int stat).
  float GetEarlyOffset(float x) const;

  static const engine::FieldTable<PickupBeaconSpawner> fields;

 private:
  void UpdateArrow(POIArrow& slot, float dt);
  void PlaceArrow(POIArrow& slot);
};

}  // namespace game
