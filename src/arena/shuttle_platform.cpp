/*
 * Runs elapsed up and down between 0 and travel_time and places the part from start_position anew
 * each frame, so no error builds up in its position. The trigger methods add and remove the same
 * carried transform in the player's list.
 */
#include "src/arena/shuttle_platform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<ShuttlePlatform> ShuttlePlatform::fields{
    {"carry_flag", &ShuttlePlatform::carry_flag}, {"travel_time", &ShuttlePlatform::travel_time},
    {"travel_distance", &ShuttlePlatform::travel_distance}, {"carried", &ShuttlePlatform::carried},
    {"moved", &ShuttlePlatform::moved}};
ENGINE_COMPONENT(ShuttlePlatform);

float ShuttlePlatform::EaseInQuint(float x) { return std::pow(x, 5.0f); }

// The formula gives only about 0.999 at x = 1, so the end is returned as exactly 1.
float ShuttlePlatform::EaseOutExpo(float x) { return x >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * x); }

void ShuttlePlatform::Start() {
  if (moved) start_position = moved->position();
  // With the initial 0, elapsed would never advance.
  direction = 1;
}

void ShuttlePlatform::Update() {
  if (!moved || !(travel_time > 0.0f)) return;  // a zero way is a level error the content check refuses
  elapsed += static_cast<float>(direction) * engine::Time::delta_time();
  if (elapsed > travel_time) {
    elapsed = travel_time;
    direction = -1;
  }
  if (elapsed < 0.0f) {
    direction = 1;
    elapsed = 0.0f;
  }
  // Halfway in time gives 0.5^5, about 0.03 of the distance. The way back runs the same curve in
  // reverse, so the part leaves the far end fast and slows towards the start.
  eased = EaseInQuint(elapsed / travel_time);
  moved->set_position(start_position + moved->right() * travel_distance * std::clamp(eased, 0.0f, 1.0f));
}

void ShuttlePlatform::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  if (Player* player = GameState::player.get()) player->AddTrackedObject(carried, carry_flag);
}

void ShuttlePlatform::OnTriggerExit(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object()->CompareTag(EnemyManager::kPlayerTag)) return;
  if (Player* player = GameState::player.get()) player->RemoveTrackedObject(carried);
}

}  // namespace game
