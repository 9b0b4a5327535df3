/*
 * Moves a prop in two phases that share base_position: a rise of the body towards a target, then a
 * hover in which the spinner turns and bobs around the height reached. BeginRise and BeginHover
 * record the start position and choose the phase, and Update carries it out frame by frame.
 * Nothing moves until one of them has set the body and the prop is active.
 */
#include "src/arena/hover_prop.h"

#include <cmath>
#include <numbers>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/scene/player_camera.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<HoverProp> HoverProp::fields{
    {"spin_speed", &HoverProp::spin_speed},     {"bob_amplitude", &HoverProp::bob_amplitude},
    {"bob_frequency", &HoverProp::bob_frequency}, {"spinner", &HoverProp::spinner},
    {"active", &HoverProp::active},             {"frozen", &HoverProp::frozen},
    {"arrive_distance", &HoverProp::arrive_distance}};
const engine::MessageTable<HoverProp> HoverProp::messages{{"BeginRise", &HoverProp::BeginRise},
                                                          {"BeginHover", &HoverProp::BeginHover}};
ENGINE_COMPONENT(HoverProp);

// Keeps x and z, so the rise is purely vertical. With the camera at height 6.7 the target is at
// 4.7; without a camera the +2 and -2 cancel out and the target is the prop's own position.
void HoverProp::AimBelowPlayerEyes() {
  const Vector3 here = transform()->position();
  const PlayerCamera* player = CurrentPlayerCamera();
  const float eyes = player != nullptr && player->camera_transform ? player->camera_transform->position().y : here.y + 2;
  target = {here.x, eyes - 2.0f, here.z};
}

void HoverProp::BeginRise() {
  base_position = transform()->position();
  rising = true;
  body = transform();
  AimBelowPlayerEyes();
}

void HoverProp::BeginHover() {
  base_position = transform()->position();
  body = transform();
  active = true;
  rising = false;
  frozen = false;
  AimBelowPlayerEyes();
}

void HoverProp::Update() {
  if (!body || !active) return;
  const float dt = engine::Time::delta_time();
  if (rising) {
    // The step is dt * (gap + 5 / gap). For a gap of 2 and a frame of 0.02 the factor is 0.02 *
    // 2.25 = 0.045, which moves the body 0.09 units.
    const Vector3 d = target - body->position();
    const float gap_sq = d.sqr_magnitude();
    // The push grows as the gap shrinks; a prop already at its target has arrived (and would
    // divide by zero).
    if (gap_sq > 0) body->set_position(body->position() + d * (dt * (1.0f + 5.0f / gap_sq)));
    // The hover is centred on the height actually reached, which may be up to arrive_distance from
    // the target. On arrival the code runs on, so the hover begins in the same frame.
    base_position = body->position();
    if ((target - base_position).magnitude() > arrive_distance) return;
    rising = false;
  }
  // Tested after the rise, so a frozen prop still rises but neither spins nor bobs.
  if (frozen || !spinner) return;
  engine::Transform& t = *spinner->transform();
  t.Rotate(Vector3{0, 1, 0}, dt * spin_speed, engine::Space::World);
  display_position = base_position;
  // Computed from base_position each frame, so the offset never builds up. At frequency 1 and
  // amplitude 0.5 the prop is 0.5 up at 0.5 s and 0.5 down at 1.5 s, a full cycle in 2 s.
  display_position.y += std::sin(engine::Time::fixed_time() * std::numbers::pi_v<float> * bob_frequency) * bob_amplitude;
  t.set_position(display_position);
}

}  // namespace game
