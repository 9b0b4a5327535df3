/*
 * Each frame a closed door checks the player's level, then the interaction key, then his distance
 * to the two approach points, and opens at the first one within reach. Open fires the animator
 * trigger, hides the listed objects and sets opened, which the next Update reads to switch the
 * component off. HideObjects can also be called by name as a message; it then leaves opened
 * untouched, so the door can still be opened normally afterwards.
 */
#include "src/arena/level_gate_door.h"

#include "engine/core/component_registry.h"
#include "engine/input/legacy_input.h"
#include "src/core/game_state.h"
#include "src/scene/player_input_state.h"
#include "src/scene/player_levels.h"
#include "src/scene/player_movement.h"
#include "src/scene/player_screens.h"

namespace game {

const engine::FieldTable<LevelGateDoor> LevelGateDoor::fields{
    {"radius", &LevelGateDoor::radius},     {"point_a", &LevelGateDoor::point_a},
    {"point_b", &LevelGateDoor::point_b},   {"animator", &LevelGateDoor::animator},
    {"required_level", &LevelGateDoor::required_level}, {"hidden_on_open", &LevelGateDoor::hidden_on_open},
    {"opened", &LevelGateDoor::opened}};
ENGINE_COMPONENT(LevelGateDoor);

bool LevelGateDoor::InteractHeld() {
  if (engine::Input::GetKey(engine::KeyCode::M)) return true;
  const PlayerScreens* player = CurrentPlayerScreens();
  return player != nullptr && player->input && player->input->interact_held;
}

void LevelGateDoor::Update() {
  // An open door is done: a key still held on the next frame must not fire the trigger again.
  if (opened) {
    set_enabled(false);
    return;
  }
  const PlayerLevels* player = CurrentPlayerLevels();
  if (player == nullptr || player->level < required_level || !InteractHeld()) return;
  const engine::Vector3 p = CurrentPlayerTransform()->position();
  const float r2 = radius * radius;
  // A point counts only while its object is active in the hierarchy. Squared distances are
  // compared strictly: with radius 15 the limit is 225, and a player exactly 15 units away is
  // still out of reach.
  if (point_a && point_a->game_object()->active_in_hierarchy()) {
    const engine::Vector3 a = point_a->position();
    if ((p.x - a.x) * (p.x - a.x) + (p.z - a.z) * (p.z - a.z) < r2) {
      Open();
      return;
    }
  }
  if (point_b && point_b->game_object()->active_in_hierarchy() && (p - point_b->position()).sqr_magnitude() < r2) Open();
}

void LevelGateDoor::Open() {
  if (animator) animator->SetTrigger(kOpenTrigger);
  HideObjects();
  opened = true;
}

void LevelGateDoor::HideObjects() {
  for (const engine::Ref<engine::GameObject>& o : hidden_on_open)
    if (o) o->SetActive(false);
}

}  // namespace game
