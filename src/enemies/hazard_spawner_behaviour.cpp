#include "src/enemies/hazard_spawner_behaviour.h"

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

}  // namespace game
