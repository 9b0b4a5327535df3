#include "src/enemies/hazard_spawner_behaviour.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/falling_hazard.h"
#include "src/scene/player_arena_values.h"
#include "src/scene/player_movement.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<HazardSpawnerBehaviour> HazardSpawnerBehaviour::fields{
    {"prefab", &HazardSpawnerBehaviour::prefab},
    {"pool_size", &HazardSpawnerBehaviour::pool_size},
    {"first_wave_delay", &HazardSpawnerBehaviour::first_wave_delay},
    {"wave_delay", &HazardSpawnerBehaviour::wave_delay},
    {"scatter_radius", &HazardSpawnerBehaviour::scatter_radius},
    {"lead_time", &HazardSpawnerBehaviour::lead_time},
    {"drop_height", &HazardSpawnerBehaviour::drop_height},
    {"fall_time", &HazardSpawnerBehaviour::fall_time},
    {"spawn_interval", &HazardSpawnerBehaviour::spawn_interval},
    {"wave_duration", &HazardSpawnerBehaviour::wave_duration},
    {"origin", &HazardSpawnerBehaviour::origin},
    {"active_count", &HazardSpawnerBehaviour::active_count}};

void HazardSpawnerBehaviour::ActivateHelper(Ref<Enemy> owner_enemy) {
  // A pooled caster is initialised once per life: one pool serves them all, rather than a new
  // set of instances each time it comes back.
  if (pool.empty() && prefab) {
    for (int i = 0; i < pool_size; ++i) {
      Ref<engine::GameObject> instance = engine::Object::Instantiate(prefab);
      instance->SetActive(false);
      Ref<FallingHazard> hazard;
      if (instance->transform()->child_count() > 0) {
        hazard = instance->transform()->GetChild(0)->GetComponent<FallingHazard>();
      }
      pool.push_back(instance);
      hazards.push_back(hazard);
    }
  }
  spawn_clock = spawn_interval;
  spawned_this_wave = 0;
  next_index = 0;
  wave_done = false;
  wave_timer = wave_delay - first_wave_delay;
  if (active_count == 0) active_count = pool_size;
  active_count = std::clamp(active_count, 0, static_cast<int>(pool.size()));
  owner = owner_enemy;
}

void HazardSpawnerBehaviour::SetActiveCount(int count) {
  active_count = std::clamp(count, 0, static_cast<int>(pool.size()));
  if (next_index >= active_count) next_index = 0;
}

int HazardSpawnerBehaviour::NextIndex() {
  const int i = next_index;
  next_index = i + 1 >= active_count ? 0 : i + 1;
  return i;
}

void HazardSpawnerBehaviour::UpdateSpecialAttack(float dt) {
  // No slot to fill (an empty pool or no prefab): the wave is over as soon as it starts, so the
  // level's strike that waits for it ends.
  if (active_count <= 0) {
    wave_done = true;
    return;
  }
  wave_timer += dt;
  const PlayerArenaValues* player = CurrentPlayerArenaValues();
  if (player != nullptr && player->exit_sequence) return;
  if (wave_timer <= wave_delay) return;
  spawn_clock += dt;
  if (wave_duration > 0) spawn_interval = wave_duration / static_cast<float>(active_count);
  // One pass over the slots at most per frame: an interval of 0 or less would otherwise never
  // use up the clock.
  for (int turns = 0; spawn_clock > spawn_interval && turns < active_count; ++turns) {
    const int i = NextIndex();
    spawn_clock -= spawn_interval;
    if (!pool[static_cast<std::size_t>(i)]->active_self()) Release(i);
  }
  if (spawned_this_wave >= active_count) {
    spawn_clock = spawn_interval;
    wave_timer = 0;
    spawned_this_wave = 0;
    wave_done = true;
  }
}

void HazardSpawnerBehaviour::Release(int index) {
  const PlayerMovement* player = CurrentPlayerMovement();
  if (player == nullptr) return;
  const Vector3 dir = engine::Quaternion::Euler(0, static_cast<float>(engine::Random::Range(0, 360)), 0) * Vector3{1, 0, 0};
  const float r = engine::Random::Range(0.0f, scatter_radius);
  const Vector3 lead{player->horizontal_velocity.x * lead_time, 0, player->horizontal_velocity.y * lead_time};
  const Vector3 from = player->body ? player->body->position() : CurrentPlayerTransform()->position();
  Vector3 point = from + Vector3{0, drop_height, 0} + lead + dir * r;
  FallingHazard* hazard = hazards[static_cast<std::size_t>(index)].get();
  if (!origin) {
    // A hazard led ahead of a player who runs at a wall starts back from it, on the player's side.
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, (point - from).normalized(), hit, lead.magnitude(), EnemyManager::level_mask())) {
      point = Vector3{hit.point.x + hit.normal.x * 3, hit.point.y + 20, hit.point.z + hit.normal.z * 3};
    }
    if (hazard != nullptr) {
      hazard->aimOffset = Vector3{0, 0, 0};
      hazard->scatterOffset = Vector3{0, 0, 0};
      hazard->aimAtPlayer = false;
    }
  } else {
    point = origin->position();
    if (hazard != nullptr) {
      hazard->aimOffset = lead;
      hazard->scatterOffset = dir * r;
      hazard->aimAtPlayer = true;
    }
  }
  engine::GameObject& instance = *pool[static_cast<std::size_t>(index)];
  instance.transform()->set_position(point);
  instance.SetActive(true);
  if (hazard != nullptr) {
    hazard->fallTime = fall_time;
    hazard->Launch(owner);
  }
  ++spawned_this_wave;
}

}  // namespace game
