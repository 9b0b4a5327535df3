/*
 * Heals a weakened enemy while it moves between distant spots, and replaces it with a hatchling
 * once its health passes the maximum. Init clears the movement state, and the first Tick sets the
 * start health. Later ticks drive the move animation, note arrival, choose a new spot when the
 * repath timer runs out, and heal. Hatch is the last step of a tick, as it ends this enemy's life.
 */
#include "src/enemy_kinds/cocoon_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<CocoonBehaviour> CocoonBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"fleeRadius", &CocoonBehaviour::fleeRadius},
     {"voiceAudio", &CocoonBehaviour::voiceAudio},
     {"voiceClips", &CocoonBehaviour::voiceClips}}};
const engine::MessageTable<CocoonBehaviour> CocoonBehaviour::messages{{"PlayVoice", &CocoonBehaviour::PlayVoice}};
ENGINE_COMPONENT(CocoonBehaviour);

namespace {

// Compares the squared length, so a vector shorter than 0.00001 counts as zero.
bool IsZero(Vector3 v) { return v.sqr_magnitude() < 1e-10f; }

}  // namespace

void CocoonBehaviour::Init(engine::Ref<Enemy> enemy) {
  destination = Vector3{0, 0, 0};
  previousDestination = Vector3{0, 0, 0};
  reached = false;
  repathTimer = 0;
  OnInit(enemy);
  StandardEnemyBehaviour::Init(enemy);
  if (enemy) {
    if (engine::NavMeshAgent* agent = enemy->agent.get()) agent->set_avoidance_priority(1);
  }
  // Cleared at each initialisation so that a reused enemy gets its start health again on its next
  // first tick.
  healthSet = false;
}

void CocoonBehaviour::OnInit(engine::Ref<Enemy> enemy) {
  if (enemy) enemy->health = kStartHealth * enemy->max_health;
}

void CocoonBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  // The spawn gives every enemy its full health after the initialisation: the cocoon's start
  // health is set again on its first frame.
  if (!healthSet) {
    healthSet = true;
    e.health = kStartHealth * e.max_health;
  }
  repathTimer -= dt;
  engine::NavMeshAgent* agent = e.agent.get();
  // The speed test also guards the division: moving at 3 with an agent speed of 6 gives the
  // animator 0.5.
  if (e.animator && agent != nullptr && agent->speed() > 0) {
    e.animator->SetFloat(Enemy::kMoveSpeedId, agent->velocity().magnitude() / agent->speed());
  }
  if (!reached && agent != nullptr && agent->is_on_nav_mesh() && agent->IsRemainingDistanceBelow(2.0f)) {
    reached = true;
    // Arrival ends the wait, so the next spot is picked in this same tick.
    repathTimer = 0;
  }
  if (repathTimer <= 0) {
    repathTimer = kRepathSeconds;
    // Zero marks that no spot was chosen yet, so there are no earlier spots to pass on.
    if (IsZero(destination)) {
      destination = PickDistantFreeSpot(enemy, fleeRadius, Vector3{0, 0, 0}, Vector3{0, 0, 0});
    } else if (reached || (melee_kit::PlayerPosition() - destination).sqr_magnitude() < fleeRadius * fleeRadius) {
      // The current and previous spots are both handed to the pick before they shift: going from A
      // to B, the call gets B and A, and B then becomes the previous one.
      const Vector3 old = destination;
      destination = PickDistantFreeSpot(enemy, fleeRadius, old, previousDestination);
      previousDestination = old;
      reached = false;
    }
  }
  // With a maximum of 200 it starts at 60 and gains 4 a second; damage taken meanwhile delays the
  // hatching.
  e.health += dt * e.max_health * kHealRate;
  if (e.health > e.max_health) Hatch(e);
}

// Position and health are taken before Die, so the replacement does not depend on what dying
// changes. A maximum of 200 gives the hatchling 240.
void CocoonBehaviour::Hatch(Enemy& e) {
  const Vector3 at = melee_kit::BodyOf(e).position();
  const float health = 1.2f * e.max_health;
  // Removed without rewards: the hatchling replaces it.
  e.Die({}, 0, {}, true, true);
  if (EnemyManager* manager = GameState::enemy_manager.get()) manager->SpawnEnemy(kHatchedKind, at, false, false, health, false);
  melee_kit::SpawnEffect(kHatchEffect, at);
}

void CocoonBehaviour::PlayVoice() { melee_kit::PlayRandomPitch(voiceAudio, voiceClips, -1, 1.2f, 1.4f); }

}  // namespace game
