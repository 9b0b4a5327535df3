/*
 * Tick drives three states: chasing sends the agent after the player, a passed box, range and
 * sight test lights the fuse, and the fuse's end runs Blast. Once exploded, Tick does nothing
 * more, so only Init can start another life; it puts back the state, timer and glow together.
 */
#include "src/enemy_kinds/exploder_behaviour.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/physics/physics_query.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemy_kinds/melee_kit.h"

namespace game {

const engine::FieldTable<ExploderBehaviour> ExploderBehaviour::fields{
    EnemyBehaviour::fields,
    {{"attack_box", &ExploderBehaviour::attack_box},
     {"blast_box", &ExploderBehaviour::blast_box},
     {"fuse_time", &ExploderBehaviour::fuse_time},
     {"attack_range", &ExploderBehaviour::attack_range},
     {"sight_range", &ExploderBehaviour::sight_range},
     {"fuse_audio", &ExploderBehaviour::fuse_audio},
     {"fuse_clips", &ExploderBehaviour::fuse_clips}}};
ENGINE_COMPONENT(ExploderBehaviour);

namespace {

// The glow is no tint: it goes straight to the body's own material instance.
void WriteGlow(Enemy& enemy, float glow) {
  if (!enemy.body_renderer) return;
  if (engine::Ref<engine::Material> m = enemy.body_renderer->material()) m->SetFloat(ExploderBehaviour::kGlowFloat, glow);
}

}  // namespace

void ExploderBehaviour::Init(engine::Ref<Enemy> enemy) {
  // The rate grows during a fuse, so each life has to start it again, at 6 and not at the field's
  // default of 3. glow_rising needs no reset: with glow at 0 the first Pulse turns it upward.
  glow_rate = kGlowRateAtInit;
  glow = 0;
  state = kChasing;
  fuse_timer = 0;
  if (!enemy) return;
  WriteGlow(*enemy, 0);
  if (engine::NavMeshAgent* agent = enemy->agent.get()) {
    agent->set_avoidance_priority(1);
    agent->set_auto_braking(true);
  }
}

void ExploderBehaviour::Tick(engine::Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (state == kChasing) {
    glow = 0;
    // The agent walks to the player's feet: the navmesh lies there.
    melee_kit::ChaseDestination(e);
    // Sight is tested last, and only for a player who is inside the box and in range. Any failed
    // test leaves the state at chasing, so all are tried again next frame.
    if (!IsPlayerInsideBox(attack_box) || !melee_kit::InRange(e, attack_range)) return;
    if (melee_kit::SeesPlayer(e, sight_range)) StartFuse(e);
    return;
  }
  if (state != kFuseBurning) return;
  RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
  fuse_timer -= dt;
  Pulse(e, dt);
  if (fuse_timer <= 0) Blast(enemy);
}

void ExploderBehaviour::StartFuse(Enemy& enemy) {
  state = kFuseBurning;
  if (enemy.animator) enemy.animator->SetTrigger(melee_kit::kAttackTrigger);
  melee_kit::StopAgent(enemy, false);
  fuse_timer = fuse_time;
  melee_kit::PlayRandomPitch(fuse_audio, fuse_clips, 0, 0.9f, 1.0f);
}

// Example: from glow 0 and rate 6, a step of 0.1 s gives glow 0.6 and rate 6.6. Over a 3 s fuse
// the rate climbs from 6 to 24, which shortens each swing between 0 and 6.
void ExploderBehaviour::Pulse(Enemy& enemy, float dt) {
  // The direction turns at the ends, so the value may pass them by one step.
  if (glow >= kGlowTop) glow_rising = false;
  if (glow <= 0) glow_rising = true;
  glow += (glow_rising ? dt : -dt) * glow_rate;
  glow_rate += kGlowRateGrowth * dt;
  WriteGlow(enemy, glow);
}

// Expects a non-null enemy, which Tick has tested. The blast box gives only size and rotation; the
// centre comes from the effect anchor, or from the body without one.
void ExploderBehaviour::Blast(engine::Ref<Enemy> enemy) {
  Enemy& e = *enemy;
  const engine::Vector3 centre = e.effect_anchor ? e.effect_anchor->position() : melee_kit::BodyOf(e).position();
  if (blast_box) {
    // The buffer holds one collider, so the player is hurt at most once, however many of his
    // colliders the box meets.
    const int found = engine::Physics::OverlapBoxNonAlloc(centre, blast_box->local_scale(), blast_buffer,
                                                          blast_box->rotation(), EnemyManager::player_mask());
    if (found > 0 && blast_buffer[0]) melee_kit::HurtPlayer(e.attack_damage, enemy);
  }
  melee_kit::SpawnEffect(kBlastEffect, centre);
  // Set before Die, so a further Tick returns early and the blast cannot repeat.
  state = kExploded;
  // Its own blast kills it with the rewards of a kill.
  e.Die({}, 0, {}, false, false);
  melee_kit::PlayNamed(kBlastSound);
}

}  // namespace game
