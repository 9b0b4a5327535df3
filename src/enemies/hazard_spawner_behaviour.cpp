#include "src/enemies/hazard_spawner_behaviour.h"

#include <algorithm>

#include "src/enemies/enemy.h"

namespace game {

const engine::FieldTable<HazardSpawnerBehaviour> HazardSpawnerBehaviour::fields{
    {"prefab", &HazardSpawnerBehaviour::prefab},
    {"origin", &HazardSpawnerBehaviour::origin},
    {"active_count", &HazardSpawnerBehaviour::active_count}};

void HazardSpawnerBehaviour::ActivateHelper(engine::Ref<Enemy> owner_enemy) {
  owner = owner_enemy;
  wave_done = false;
}

void HazardSpawnerBehaviour::UpdateSpecialAttack(float /*dt*/) { wave_done = true; }

void HazardSpawnerBehaviour::SetActiveCount(int n) { active_count = std::min(static_cast<int>(pool.size()), n); }

}  // namespace game
