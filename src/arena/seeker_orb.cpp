#include "src/arena/seeker_orb.h"

#include <vector>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<SeekerOrb> SeekerOrb::fields{
    {"start_delay", &SeekerOrb::start_delay},
    {"rise_time", &SeekerOrb::rise_time},
    {"rise_speed", &SeekerOrb::rise_speed},
    {"fly_speed", &SeekerOrb::fly_speed},
    {"damage", &SeekerOrb::damage},
    {"hit_distance", &SeekerOrb::hit_distance},
};
ENGINE_COMPONENT(SeekerOrb);

void SeekerOrb::ResetTimer() { rise_timer = rise_time; }

Ref<Enemy> SeekerOrb::FindTarget() const {
  const EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr) return {};
  const Vector3 here = transform()->position();
  std::vector<Ref<Enemy>> near;
  // The nearest ring that holds any enemy decides; a random one of them is chosen.
  for (float reach = 20.0f; reach <= 70.0f; reach += 10.0f) {
    for (const auto& e : em->live_enemies) {
      if (!e || e->health <= 0 || !e->game_object()->active_in_hierarchy()) continue;
      if ((e->transform()->position() - here).sqr_magnitude() <= reach * reach) near.push_back(e);
    }
    if (!near.empty()) return near[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(near.size())))];
  }
  return {};
}

void SeekerOrb::Release() {
  target = {};
  if (auto pool = GameState::pool_manager) {
    pool->ReleaseSeeker(Ref<SeekerOrb>(this));
  } else {
    game_object()->SetActive(false);
  }
}

void SeekerOrb::Tick(float dt) {
  auto t = transform();
  if (start_timer > 0) {
    start_timer -= dt;
    return;
  }
  if (rise_timer > 0) {
    rise_timer -= dt;
    t->set_position(t->position() + Vector3{0, rise_speed * dt, 0});
    return;
  }
  if (!target || target->health <= 0 || !target->game_object()->active_in_hierarchy()) {
    target = FindTarget();
    if (!target) {
      Release();
      return;
    }
  }
  const Vector3 goal = target->transform()->position();
  const Vector3 d = goal - t->position();
  const float step = fly_speed * dt;
  if (d.magnitude() > step + hit_distance) {
    t->set_position(t->position() + d.normalized() * step);
    return;
  }
  t->set_position(goal);
  auto hitbox = target->game_object()->GetComponentInChildren<EnemyHitbox>();
  if (hitbox) {
    HitInfo hit;
    hit.damage = damage;
    hitbox->TakeHit(hit);
  }
  Release();
}

}  // namespace game
