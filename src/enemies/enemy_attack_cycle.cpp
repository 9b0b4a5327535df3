// The data-driven attack every enemy carries: a wait, a play phase in which its particles run and
// it may aim at the player, then a shot of one or three pooled projectiles that lead a moving
// player. Immobilised enemies hold both timers.
#include <string>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/physics/physics_query.h"
#include "engine/render/particle_system.h"
#include "src/enemies/boss_visual_hooks.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

constexpr int kNoAttack = 3;
constexpr int kPartBossKind = 10;  // its parts attack through their visual hooks
constexpr float kLeadDivisor = 28.0f;
constexpr float kAimRange = 100.0f;
constexpr float kSideShotDegrees = 30.0f;

}  // namespace

void EnemyManager::UpdateAttackCycle(Enemy& e) {
  if (e.projectile_kind == kNoAttack || e.immobilize_remaining >= 0.00001f) return;
  const FrameContext& f = frame_;
  const float dt = f.dt;
  // The wait; the particles start when it runs out.
  if (e.particle_wait > 0) {
    e.particle_wait -= dt;
    if (e.particle_wait <= 0 && e.cycle_particles) e.cycle_particles->Play(true);
    if (e.particle_wait > 0) return;
  }
  // A negative phase stops the cycle.
  if (e.particle_phase < 0) return;
  // The play phase, with the aim line at the animation's strike moment.
  e.particle_phase -= dt;
  if (e.aims_before_firing) {
    if (e.animator) e.animator->SetBool(kAimingParameter, true);
    if (e.strike_pending && e.aim_muzzle && f.player != nullptr) {
      const Vector3 from = e.aim_muzzle->position();
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(from, (f.body - from).normalized(), hit, kAimRange, aim_block_mask())) {
        f.player->ApplyWeaponTracer(from, hit.point, engine::Color{1, 0, 0, 1}, 0.001f, 0.01f);
      }
    }
  }
  if (e.particle_phase > 0) return;
  // The shot: the wait restarts from the interval less the overshoot.
  e.particle_wait += e.particle_interval;
  e.particle_phase = e.particle_play_time;
  e.strike_pending = false;
  if (e.animator && e.kind_id != kPartBossKind) {
    e.animator->SetTrigger(kAttackTrigger);
  } else if (Ref<BossVisualHooks> hooks = e.GetComponent<BossVisualHooks>()) {
    hooks->PlayHitReaction();
  }
  const int shots = e.fires_triple ? 3 : 1;
  for (int j = 0; j < shots; ++j) {
    const engine::Transform* m = e.aims_before_firing ? e.aim_muzzle.get() : e.muzzle.get();
    if (m == nullptr) m = e.transform().get();
    const Vector3 from = m->position();
    // The shot leads a moving player on the ground plane, aimed 1 unit above his root (his upper body).
    const float t = (f.player_position - from).magnitude() / kLeadDivisor;
    const Vector3 aim = f.player_position + Vector3{t * f.player_velocity.x, 1.0f, t * f.player_velocity.z};
    Quaternion rot = Quaternion::LookRotation(aim - from);
    if (j == 1) rot = rot * Quaternion::AngleAxis(kSideShotDegrees, Vector3{0, 1, 0});
    if (j == 2) rot = rot * Quaternion::AngleAxis(-kSideShotDegrees, Vector3{0, 1, 0});
    Ref<EnemyProjectile> projectile = GetPooledProjectile(e.projectile_kind);
    if (!projectile) return;  // no pool for the kind: a level data fault, logged by the pool
    engine::Transform& pt = *projectile->transform();
    pt.set_position(from);
    pt.set_rotation(rot);
    projectile->damage = e.attack_damage;
    projectile->OnEnable();
  }
}

}  // namespace game
