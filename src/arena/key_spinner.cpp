/*
 * Update does two independent jobs: it turns a part through one step at a time, and it watches
 * another object's depth. A step begins when spinning is set, by key or by StartSpin, and ends
 * when step_progress reaches spin_step. The angle carries over from one step to the next.
 */
#include "src/arena/key_spinner.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/legacy_input.h"
#include "engine/math/quaternion.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"

namespace game {

const engine::FieldTable<KeySpinner> KeySpinner::fields{
    {"spin_speed", &KeySpinner::spin_speed}, {"spin_step", &KeySpinner::spin_step},
    {"spun", &KeySpinner::spun},             {"use_key_g", &KeySpinner::use_key_g},
    {"angle", &KeySpinner::angle},           {"spinning", &KeySpinner::spinning},
    {"watched", &KeySpinner::watched},       {"watched_hitbox", &KeySpinner::watched_hitbox}};
ENGINE_COMPONENT(KeySpinner);

bool KeySpinner::DeveloperKeysActive() { return GameState::debug_switches != nullptr; }

void KeySpinner::Start() {
  if (!spun) spun = transform();
  if (watched) last_depth = watched->position().z;
}

void KeySpinner::Update() {
  const engine::KeyCode key = use_key_g ? engine::KeyCode::G : engine::KeyCode::T;
  if (!spinning && DeveloperKeysActive() && engine::Input::GetKeyDown(key)) spinning = true;
  if (spinning && spun) {
    const float d = engine::Time::delta_time() * spin_speed;
    angle += d;
    step_progress += d;
    // With a step of 90, a progress of 88.5 and 3 more degrees this frame, the total is 91.5; the
    // extra 1.5 is taken off the angle, so errors do not add up over many steps.
    if (step_progress >= spin_step) {
      angle -= step_progress - spin_step;  // the step ends exactly
      step_progress = 0.0f;
      spinning = false;
    }
    // Sets the whole local rotation, so any x or y tilt the part had is replaced by 0.
    spun->set_local_rotation(engine::Quaternion::Euler(0.0f, 0.0f, angle));
  }
  // Depth is compared with the last reset, not the last frame, so slow movement counts too. From a
  // reset at z 21, the next one comes above 41 or below 1.
  if (!watched || std::fabs(watched->position().z - last_depth) <= kWatchedDepth) return;
  last_depth = watched->position().z;
  watched->game_object()->SetActive(true);
  if (watched_hitbox && watched_hitbox->owner) watched_hitbox->owner->health = watched_hitbox->owner->max_health;
}

}  // namespace game
