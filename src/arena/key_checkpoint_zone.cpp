/*
 * Works as a latch: while done is false, the next Update stores a destination and sets done again.
 * Start can leave the latch open, and the player can open it from inside the box with a held key.
 * The armed flag is cleared by the first firing, whichever way it came, so the key has no effect
 * after that.
 */
#include "src/arena/key_checkpoint_zone.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/input/legacy_input.h"
#include "src/core/game_state.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_screens.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<KeyCheckpointZone> KeyCheckpointZone::fields{
    {"destination_target", &KeyCheckpointZone::destination_target},
    {"home_marker", &KeyCheckpointZone::home_marker},
    {"use_target", &KeyCheckpointZone::use_target},
    {"zone_collider", &KeyCheckpointZone::zone_collider},
    {"fire_at_start", &KeyCheckpointZone::fire_at_start}};
ENGINE_COMPONENT(KeyCheckpointZone);

void KeyCheckpointZone::Start() {
  if (home_marker) home_position = home_marker->position();
  own_transform = transform();
  done = !fire_at_start;
}

void KeyCheckpointZone::Update() {
  const PlayerScreens* player = CurrentPlayerScreens();
  if (player != nullptr && own_transform) {
    // The offset is projected on the zone's own axes, so the box may be rotated. Height gets 1.75
    // units of slack both ways: a scale of (4, 2, 4) accepts less than 2 units sideways and less
    // than 2.75 up or down.
    const Vector3 d = CurrentPlayerTransform()->position() - own_transform->position();
    const Vector3 half = own_transform->lossy_scale() * 0.5f;
    const float up = Vector3::Dot(d, own_transform->up());
    player_inside = std::fabs(Vector3::Dot(d, own_transform->right())) < half.x &&
                    std::fabs(Vector3::Dot(d, own_transform->forward())) < half.z && up > -half.y - 1.75f &&
                    up < half.y + 1.75f;
    const bool held = engine::Input::GetKey(engine::KeyCode::M) || (player->input && player->input->interact_held);
    if (player_inside && armed && held) done = false;
  }
  // Stands outside the player check, so a zone that fires at the start needs no player.
  if (done) return;
  if (use_target) {
    // The target's position is read at the moment of firing, whereas home_position was fixed in
    // Start. With no target set, destination keeps its value and the zone still counts as fired.
    if (destination_target) destination = destination_target->position();
  } else {
    if (zone_collider) zone_collider->set_enabled(false);
    destination = home_position;
  }
  armed = false;
  done = true;
  ++fired_total;
}

}  // namespace game
