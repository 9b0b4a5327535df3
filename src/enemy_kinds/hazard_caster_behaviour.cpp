/*
 * Runs an enemy's life as a cast phase followed by a walk. Init arms castPending, the first Tick
 * outside the player's exit sequence turns it into castState 1, and the EndCast animation event
 * clears that again. Tick also advances the hazard spawner and sets the agent's speed from
 * castState.
 */
#include "src/enemy_kinds/hazard_caster_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/scene/player.h"

namespace game {

const engine::FieldTable<HazardCasterBehaviour> HazardCasterBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"spawner", &HazardCasterBehaviour::spawner}, {"animator", &HazardCasterBehaviour::animator}}};
const engine::MessageTable<HazardCasterBehaviour> HazardCasterBehaviour::messages{
    {"EndCast", &HazardCasterBehaviour::EndCast}};
ENGINE_COMPONENT(HazardCasterBehaviour);

void HazardCasterBehaviour::Init(engine::Ref<Enemy> enemy) {
  if (animator && enemy) animator->SetInteger(kCastParameter, 1);
  StandardEnemyBehaviour::Init(enemy);
  spawner.ActivateHelper(enemy);
  // Every life casts once: a pooled caster comes back with its cast still to play.
  castPending = true;
  castState = 0;
  baseSpeed = enemy ? enemy->GetAttributes().speed : 0.0f;
}

void HazardCasterBehaviour::Tick(engine::Ref<Enemy> enemy) {
  const float dt = engine::Time::delta_time();
  const Player* player = GameState::player.get();
  if (player == nullptr || !player->exit_sequence) {
    if (enemy && castPending) {
      castPending = false;
      castState = 1;
      if (animator) animator->SetInteger(kCastParameter, 1);
    }
    spawner.UpdateSpecialAttack(dt);
  }
  if (!enemy) return;
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    // The speed is rewritten every frame, so a speed set elsewhere lasts only until the next Tick;
    // a baseSpeed of 5 gives 4 to 6.
    agent->set_speed(castState == 1 ? 0.0f : baseSpeed * engine::Random::Range(0.8f, 1.2f));
  }
  MoveToFreeSpot(enemy);
}

// Besides Init, only this resets castState, so without the event the enemy stays at speed zero.
void HazardCasterBehaviour::EndCast() {
  castState = 0;
  if (animator) animator->SetInteger(kCastParameter, 0);
}

}  // namespace game
