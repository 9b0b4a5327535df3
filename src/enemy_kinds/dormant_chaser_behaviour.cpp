/*
 * Holds an enemy still in a dormant form until a timer runs out, then swaps the form and lets it
 * chase. Init restores the dormant state, so a reused enemy sleeps again. The awake flag decides
 * which half of Tick runs, and only Init clears it.
 */
#include "src/enemy_kinds/dormant_chaser_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/enemies/enemy.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<DormantChaserBehaviour> DormantChaserBehaviour::fields{
    EnemyBehaviour::fields,
    {{"dormantForm", &DormantChaserBehaviour::dormantForm}, {"activeForm", &DormantChaserBehaviour::activeForm}}};
ENGINE_COMPONENT(DormantChaserBehaviour);

void DormantChaserBehaviour::Init(engine::Ref<Enemy> enemy) {
  EnemyBehaviour::Init(enemy);
  if (dormantForm) dormantForm->SetActive(true);
  if (activeForm) activeForm->SetActive(false);
  if (enemy) {
    if (engine::NavMeshAgent* agent = enemy->agent.get()) {
      // With the agent disabled the dormant enemy does not navigate; Tick enables it again on
      // waking.
      agent->set_enabled(false);
      agent->set_radius(1.5f);
    }
  }
  wakeTimer = kDormantSeconds;
  awake = false;
}

void DormantChaserBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  if (awake) {
    melee_kit::ChaseDestination(e);
    return;
  }
  wakeTimer -= engine::Time::delta_time();
  if (wakeTimer > 0) return;
  if (dormantForm) dormantForm->SetActive(false);
  if (activeForm) activeForm->SetActive(true);
  // The agent must be on before the chase sets destinations, which starts on the tick after this
  // one.
  if (engine::NavMeshAgent* agent = e.agent.get()) agent->set_enabled(true);
  awake = true;
  melee_kit::SpawnEffect(kWakeEffect, melee_kit::BodyOf(e).position() + engine::Vector3{0, 0.5f, 0});
}

}  // namespace game
