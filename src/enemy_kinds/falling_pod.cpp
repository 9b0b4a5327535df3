/*
 * Moves a body in a straight line from start to spot at constant speed, then waits out a stay
 * timer. Launch has to run first: it sets the ends, the distances and the timer that Update reads,
 * and clears landed, which chooses between falling and waiting. Release closes the cycle and puts
 * back what the next Launch does not set.
 */
#include "src/enemy_kinds/falling_pod.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<FallingPod> FallingPod::fields{
    {{"root", &FallingPod::root},
     {"body", &FallingPod::body},
     {"marker", &FallingPod::marker},
     {"impact_object", &FallingPod::impact_object},
     {"marker_ring", &FallingPod::marker_ring},
     {"player_item", &FallingPod::player_item},
     {"fall_time", &FallingPod::fall_time},
     {"stay_time", &FallingPod::stay_time}}};
ENGINE_COMPONENT(FallingPod);

namespace {

void Show(const engine::Ref<engine::Component>& c, bool on) {
  if (c) c->game_object()->SetActive(on);
}

}  // namespace

void FallingPod::Launch(Vector3 at) {
  spot = at;
  start = at + Vector3{0, kDropHeight, 0};
  if (body) body->set_position(start);
  if (marker) marker->transform()->set_position(spot);
  if (impact_object) impact_object->transform()->set_position(spot);
  landed = false;
  Show(marker, true);
  fall_distance_sq = (start - spot).sqr_magnitude();
  fall_distance = (start - spot).magnitude();
  stay_timer = stay_time;
}

void FallingPod::Update() {
  const float dt = engine::Time::delta_time();
  // The height is tested before the move, so a step that reaches the spot counts as landed one
  // frame later. Setting landed makes the hand-over of the item happen once per launch.
  if (!landed) {
    // The landing reads the pod's own height, whichever transform falls.
    if (spot.y >= transform()->position().y) {
      Show(impact_object, true);
      Show(marker, false);
      landed = true;
      if (marker_ring) marker_ring->set_local_scale({0.1f, 1, 0.1f});
      if (PlayerController* player = PlayerController::Current()) player->AddSummon(player_item);
      return;
    }
    // A fall_time of 0 would divide by zero below, so nothing moves then.
    if (body && fall_time > 0) {
      // A drop of 40 units in 2 s gives 20 units per second, so a frame of 0.05 s moves the body
      // by 1 unit.
      body->set_position(body->position() + (spot - start).normalized() * (dt * fall_distance / fall_time));
      if (marker_ring && fall_distance_sq > 0) {
        // The scale follows squared distances: halfway down, 20 of 40 units remain and it is (1600
        // - 400) / 1600 = 0.75. The ring thus grows fast at first and slowly near the ground.
        const float s = std::min((fall_distance_sq - (body->position() - spot).sqr_magnitude()) / fall_distance_sq, 1.0f);
        marker_ring->set_local_scale({s, 1, s});
      }
    }
    return;
  }
  stay_timer -= dt;
  if (stay_timer <= 0) Release();
}

// Hiding root is what ends the updates of a pod beneath it; a further Update with the timer run
// out would release again and add the spot twice.
void FallingPod::Release() {
  Show(root, false);
  Show(impact_object, false);
  transform()->set_local_position({0, 0, 0});
  if (marker_ring) marker_ring->set_local_scale({0.1f, 1, 0.1f});
  if (LevelPoints* points = GameState::level_points.get()) points->drop_spots.Add(spot);
}

}  // namespace game
