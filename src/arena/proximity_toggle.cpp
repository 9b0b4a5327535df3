/*
 * Compares the player's squared distance to each target with two squared radii every frame, and
 * switches the target's game object only when its present state calls for it.
 */
#include "src/arena/proximity_toggle.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/scene/player_movement.h"

namespace game {

const engine::FieldTable<ProximityToggle> ProximityToggle::fields{{"show_radius", &ProximityToggle::show_radius},
                                                                  {"hide_radius", &ProximityToggle::hide_radius},
                                                                  {"targets", &ProximityToggle::targets}};
ENGINE_COMPONENT(ProximityToggle);

void ProximityToggle::Start() {
  // Squared once here, so radii changed after Start have no effect.
  show_radius_sq = show_radius * show_radius;
  hide_radius_sq = hide_radius * hide_radius;
}

void ProximityToggle::Update() {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return;
  const engine::Vector3 p = CurrentPlayerTransform()->position();
  for (const engine::Ref<engine::Transform>& target : targets) {
    if (!target) continue;
    engine::GameObject& go = *target->game_object();
    const float d2 = (p - target->position()).sqr_magnitude();
    // With radii 120 and 140, a target at distance 130 keeps its state: shown stays shown, hidden
    // stays hidden.
    if (go.active_self()) {
      if (d2 > hide_radius_sq) go.SetActive(false);
    } else if (d2 <= show_radius_sq) {
      go.SetActive(true);
    }
  }
}

}  // namespace game
