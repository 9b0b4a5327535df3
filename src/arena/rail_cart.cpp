/*
 * Runs a cart in two modes, a timed turn and a straight drive, of which one frame performs only
 * one. A junction writes the turn's data and raises turn_requested; the next Update copies it into
 * a start and an end and then interpolates by turn_progress, not by cart speed. The drive
 * afterwards follows the yaw the turn left behind.
 */
#include "src/arena/rail_cart.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<RailCart> RailCart::fields{{"turn_angle", &RailCart::turn_angle},
                                                    {"branch_point", &RailCart::branch_point},
                                                    {"yaw", &RailCart::yaw}};
ENGINE_COMPONENT(RailCart);

void RailCart::Update() {
  engine::Transform* t = own_transform.get();
  if (t == nullptr) return;
  // A request during a running turn restarts it from the current position and yaw. Without a
  // branch point the cart turns on the spot.
  if (turn_requested) {
    turning = true;
    turn_start = t->position();
    start_yaw = t->rotation().euler_angles().y;
    const engine::Vector3 b = branch_point ? branch_point->position() : turn_start;
    turn_end = {b.x, turn_start.y, b.z};
    turn_requested = false;
    turn_progress = 0.0f;
  }
  const float pitch = t->local_euler_angles().x;
  if (turning) {
    t->set_position(engine::Vector3::Slerp(turn_start, turn_end, turn_progress));
    // Halfway through a turn of 60 degrees this gives start_yaw + 30; the clamp keeps a last step
    // beyond 1 from overturning.
    yaw = start_yaw + turn_angle * std::clamp(turn_progress, 0.0f, 1.0f);
    t->set_local_rotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
    if (turn_progress < 1.0f) {
      turn_progress += engine::Time::delta_time() * kTurnRate;
    } else {
      turn_progress = 1.0f;
      turning = false;
    }
    return;
  }
  // The cart waits for the run to begin; a running turn still completes above.
  const Player* player = GameState::player.get();
  if (player != nullptr && player->IntroActive()) return;
  const GameManager* manager = GameState::game_manager.get();
  // Without a manager the cart stands still.
  const float speed = manager != nullptr ? manager->cart_speed : 0.0f;
  const engine::Vector3 heading = engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::forward();
  t->set_position(t->position() + heading * (engine::Time::delta_time() * speed));
  t->set_local_rotation(engine::Quaternion::Euler(pitch, yaw, 0.0f));
}

}  // namespace game
