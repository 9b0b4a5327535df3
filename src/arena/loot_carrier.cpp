/*
 * Flies the carrier by computing its position afresh each frame from two phases and the distance
 * travelled, and turns the enemy's health loss into experience drops. Start must run first, since
 * Update does nothing without body, and DropLoot measures losses against the health baseline Start
 * takes. Update drops loot before moving, so drops land around the previous frame's position.
 */
#include "src/arena/loot_carrier.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

const engine::FieldTable<LootCarrier> LootCarrier::fields{
    {"carrier_enemy", &LootCarrier::carrier_enemy}, {"health_per_drop", &LootCarrier::health_per_drop},
    {"weave_speed", &LootCarrier::weave_speed},     {"yaw", &LootCarrier::yaw},
    {"despawn_distance", &LootCarrier::despawn_distance}, {"forward_speed", &LootCarrier::forward_speed},
    {"travelled", &LootCarrier::travelled}};
ENGINE_COMPONENT(LootCarrier);

void LootCarrier::Start() {
  if (carrier_enemy) last_health = carrier_enemy->max_health;
  despawn_sq = despawn_distance * despawn_distance;
  body = transform();
}

// The loss must exceed health_per_drop, not just equal it. With 10 per drop, a fall from 100 to 75
// loses 25 and yields two drops; the baseline then becomes 75, so the odd 5 is not carried over.
void LootCarrier::DropLoot() {
  const float lost = last_health - carrier_enemy->health;
  // Smaller losses add up until they pass one drop's worth.
  if (health_per_drop <= 0 || !(lost > static_cast<float>(health_per_drop))) return;
  last_health = carrier_enemy->health;
  const int drops = static_cast<int>(lost / static_cast<float>(health_per_drop));
  PoolManager* pools = GameState::pool_manager.get();
  if (pools == nullptr) return;
  for (int i = 0; i < drops; ++i) {
    const float angle = static_cast<float>(engine::Random::Range(0, 360));
    const float distance = engine::Random::Range(0.0f, 1.5f);
    const Vector3 at = body->position() + (Quaternion::Euler(0, angle, 0) * Vector3::right()) * distance;
    pools->GetPooled(kExperiencePool, at, Quaternion::identity());
  }
}

void LootCarrier::Update() {
  if (!carrier_enemy || !body) return;
  const float dt = engine::Time::delta_time();
  DropLoot();
  drift_phase += dt * 5 * 0.1f;
  weave_phase += dt * static_cast<float>(weave_speed) * 0.1f;
  const float a = weave_phase;
  const float b = drift_phase;
  // With both phases at 0 the offset is (12, 5, 0): 8 from the rose and 4 from the drift sideways,
  // 5 up.
  const Vector3 offset{8 * std::cos(6 * a) * std::cos(a) + 4 * std::cos(b),
                       5 + 4 * std::cos(6 * a) * std::sin(a) + 4 * std::sin(b), 0};
  travelled += dt * forward_speed;
  // Yaw turns the offset alone; the travel stays on world z. The position is absolute, so a move
  // made by other code is overwritten on the next frame.
  body->set_position(Quaternion::Euler(0, yaw, 0) * offset + Vector3{0, 0, 1} * travelled);
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player != nullptr && (CurrentPlayerTransform()->position() - body->position()).sqr_magnitude() > despawn_sq) {
    engine::Object::Destroy(game_object());
  }
}

}  // namespace game
