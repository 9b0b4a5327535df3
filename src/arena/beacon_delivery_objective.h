#pragma once
// The objective of mode kind 11, activated by the arena spawner at the stage's time limit: a gate
// sinks, kind-81 enemies come out of a spawn point, and the player charges each beacon and carries
// it to any free target. The stage ends when every beacon stands on a target.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class ChargeBeacon;

// A beacon and a target spot; a charged beacon may go to the target of any slot.
struct BeaconSlot {
  engine::Ref<ChargeBeacon> beacon;
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::GameObject> target_marker;  // shown while a charged beacon is carried
  bool filled = false;                            // runtime: a beacon stands on the target

  static const engine::FieldTable<BeaconSlot> fields;
};

class BeaconDeliveryObjective : public engine::Behaviour {
 public:
  static constexpr int kEnemyKind = 81;
  static constexpr float kGateRate = 0.5f;   // the gate takes two seconds
  static constexpr float kGateDepth = 2.0f;  // and sinks two units
  static constexpr float kAnnouncementSeconds = 30.0f;
  static constexpr double kLateWindowStart = 2095;  // a stage ended in [2095, 2100) s of loop time
  static constexpr double kLateWindowEnd = 2100;    // earns the late-delivery unlock
  static constexpr std::string_view kAnnouncement = "announce_beacon_objective";
  static constexpr std::string_view kObjectiveText = "objective_beacon";
  static constexpr std::string_view kDeliverySound = "BeaconDelivered";

  float spawn_interval = 0;
  engine::Ref<engine::Transform> spawn_point;
  engine::Ref<engine::Transform> gate;
  engine::Ref<engine::GameObject> reveal_object;
  std::vector<BeaconSlot> slots;
  float spawn_timer = 0;
  float gate_progress = 0;
  bool active = false;
  bool done = false;
  int delivered_count = 0;
  engine::Vector3 gate_start{0, 0, 0};
  int charged_count = 0;

  // Once: the gate starts to sink and the beacons show.
  void Activate();
  void Update() override;

  static const engine::FieldTable<BeaconDeliveryObjective> fields;

 private:
  void Deliver(ChargeBeacon& beacon, BeaconSlot& slot);
};

}  // namespace game
