#pragma once
// How one allied unit behaves, chosen by whoever spawns it: the summoning circle, its flying
// summons and the weapon that drops a landing creature. The allied units keep it in each unit's
// record.

namespace game {

struct InvocationSettings {
  bool drive_speed_parameter = false;  // the animator's speed float follows the agent's speed
  bool flies = false;                  // aims 4 units above ground enemies; a ground unit 4 below flyers
  bool scatter_and_sight = false;      // shoved 2 units aside on spawn; only enemies in sight are chosen
  bool no_attack_stance = false;       // true: no facing, no attack layer, `attacking` left alone
  int source = 0;                      // 0 the circle's summons (dismissed together), 1 and 2 other spawners
  // Squared distances from the unit's agent to its aim point.
  float stop_distance_sq = 0.0f;       // below it the agent stops
  float attack_distance_sq = 0.0f;     // at or below it the unit attacks
  float retarget_distance_sq = 0.0f;   // above it the target is chosen again every 3 s
  float resume_distance_sq = 0.0f;     // above it the agent moves again

  // Fills the record; the parameters come in the spawners' order, the source first.
  InvocationSettings& Init(int source_, bool drive_speed_parameter_, bool flies_, bool scatter_and_sight_,
                           bool no_attack_stance_, float stop_distance_sq_, float attack_distance_sq_,
                           float retarget_distance_sq_, float resume_distance_sq_) {
    source = source_;
    drive_speed_parameter = drive_speed_parameter_;
    flies = flies_;
    scatter_and_sight = scatter_and_sight_;
    no_attack_stance = no_attack_stance_;
    stop_distance_sq = stop_distance_sq_;
    attack_distance_sq = attack_distance_sq_;
    retarget_distance_sq = retarget_distance_sq_;
    resume_distance_sq = resume_distance_sq_;
    return *this;
  }
};

}  // namespace game
