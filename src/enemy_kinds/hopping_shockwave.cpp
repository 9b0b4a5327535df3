/*
 * Moves an enemy shot in separate jumps rather than a continuous flight. OnEnable clears the timer
 * and the count, so a reused shot hops on its first Move; while the timer runs, calls only age the
 * shot. Each hop picks a landing, drops it to the ground, tests the damage box, spawns the effect
 * and then either releases the shot or waits.
 */
#include "src/enemy_kinds/hopping_shockwave.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/physics/physics_query.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<HoppingShockwave> HoppingShockwave::fields{
    EnemyProjectile::fields,
    {{"marker", &HoppingShockwave::marker},
     {"damageBox", &HoppingShockwave::damageBox},
     {"hopInterval", &HoppingShockwave::hopInterval},
     {"maxHopDistance", &HoppingShockwave::maxHopDistance}}};
ENGINE_COMPONENT(HoppingShockwave);

void HoppingShockwave::OnEnable() {
  EnemyProjectile::OnEnable();
  hopTimer = 0;
  hopCount = 0;
}

void HoppingShockwave::Move(float dt) {
  if (hopTimer > 0) {
    hopTimer -= dt;
    TickLifetime(dt);
    return;
  }
  Player* player = GameState::player.get();
  engine::Transform& m = marker ? *marker : *transform();
  const Vector3 from = m.position();
  const Vector3 to = player != nullptr ? player->transform()->position() : from;
  const Vector3 d = to - from;
  const float length = d.magnitude();
  // On flat ground a player standing 12 units away is met in three hops of 5, 5 and 2. Without a
  // player, to equals from, so the length is 0 and this hop is the last.
  bool final_hop = length <= maxHopDistance;
  Vector3 target = final_hop ? to : from + d * (maxHopDistance / length);
  // Raised so that the ray starts above uneven ground; its 20 units reach 18 below the unraised
  // landing.
  target = target + Vector3{0, 2, 0};
  // Over a hole with no ground within reach the marker stays at the raised point.
  engine::RaycastHit ground;
  if (engine::Physics::Raycast(target, Vector3{0, -1, 0}, ground, 20.0f, EnemyManager::ground_mask())) {
    target = ground.point;
  }
  m.set_position(target);
  if (damageBox && player != nullptr) {
    const int n = engine::Physics::OverlapBoxNonAlloc(damageBox->position(), damageBox->local_scale() * 0.5f, hitBuffer,
                                                      damageBox->rotation(), EnemyManager::player_mask());
    if (n > 0 && hitBuffer[0]) {
      player->TakeDamage({.amount = damage, .attacker = owner});
      player->SetVelocity(Vector3{0, kLaunchSpeed, 0});
      final_hop = true;
    }
  }
  PooledSpawner::SpawnAt(std::string(kHopEffect), target);
  hopTimer = hopInterval;
  hopCount += 1;
  if (hopCount > kMaxHops || final_hop) {
    Release();
    // The shot has been released, so its lifetime must not be aged any further.
    return;
  }
  TickLifetime(dt);
}

}  // namespace game
