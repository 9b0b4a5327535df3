#pragma once
// A collectible pickup. The pool manager hands it out, steps it every frame and takes it back.
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/math/vector3.h"

namespace game {

struct MinimapTarget;

class Pickup : public engine::Behaviour {
 public:
  int kind = 0;  // 0 small, 3 medium, 6 large and 7 are experience
  float amount = 1;  // experience an experience pickup gives
  bool absorbed = false;  // being carried onto a merge target
  bool flying = false;    // on its way to the player
  engine::Vector3 merge_target_position{0, 0, 0};
  engine::Vector3 merge_target_local_position{0, 0, 0};
  bool option = false;  // copied from PoolManager.pickup_option
  std::shared_ptr<MinimapTarget> minimap_target;  // the marker a kind-9 pickup shows on the minimap
  // Movement: the start speed and acceleration of the flight to the player, the speed of an
  // absorption, and the distance at which the player has it.
  float fly_speed = 8;
  float fly_acceleration = 40;
  float absorb_speed = 30;
  float collect_distance = 1;
  // Run time: set when the player's magnet effect started the flight; seconds in flight.
  bool magnet_pulled = false;
  float fly_time = 0;
  // --- What the player's trigger reads of the non-experience kinds ---
  int inventory_key = 0;  // kind 2: the inventory item to add, 0 = none
  int power_kind = 0;     // kind 12: power-up sub-kind 1..7
  // Gives the minimap marker back (kinds 4 and 9) and deactivates the pickup; its own code returns
  // it to a pool.
  void Dismiss();

  static bool IsExperienceKind(int kind) { return kind == 0 || kind == 3 || kind == 6 || kind == 7; }

  // The per-frame step: absorption onto a merge target, flight to the player within the pickup
  // radius (every experience pickup while the magnet runs), collection and release on arrival.
  // Experience kinds credit their amount; the other kinds' rewards belong to the player's code.
  void Collect(float dt);
  // Resets the pickup as it leaves its pool.
  void UpdateMagnet();
  // The merge promotion: spawns the next larger experience pickup at the position and releases
  // this one (first loop: 0 -> 3, 3 -> 6; later loops: 0 -> 6).
  void GetRewardAmount(engine::Vector3 position);
  // The kind a merge of this kind promotes to, -1 for none.
  static int PromotedKind(int kind, int loop_count);

  static const engine::FieldTable<Pickup> fields;
};

}  // namespace game
