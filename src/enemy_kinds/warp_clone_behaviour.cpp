/*
 * Drives a boss and the two copies it calls, all with this class; is_copy tells them apart. Tick
 * moves an enemy through its phases by health: under 75 % the main enemy spawns copies that shield
 * it, and under 25 %, once they are gone, it calls a swarm and moves about instead of attacking.
 * Before that, ChooseAttack picks an attack and starts its animation, whose events aim, fire and,
 * with EndAttack, hand control back. Copies reach the main enemy through parent, for the shared
 * cooldown and to pass damage on. A large loss of health in a short time triggers a warp.
 */
#include "src/enemy_kinds/warp_clone_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/app/debug.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;
using Attack = WarpCloneBehaviour::WarpCloneAttack;

const engine::FieldTable<WarpCloneBehaviour> WarpCloneBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"attack_box", &WarpCloneBehaviour::attack_box},
     {"near_range", &WarpCloneBehaviour::near_range},
     {"sight_range", &WarpCloneBehaviour::sight_range},
     {"shield_object", &WarpCloneBehaviour::shield_object},
     {"muzzle", &WarpCloneBehaviour::muzzle},
     {"held_projectile", &WarpCloneBehaviour::held_projectile},
     {"slam_audio_a", &WarpCloneBehaviour::slam_audio_a},
     {"slam_audio_b", &WarpCloneBehaviour::slam_audio_b},
     {"is_copy", &WarpCloneBehaviour::is_copy},
     {"final_phase_object", &WarpCloneBehaviour::final_phase_object},
     {"shield_renderer", &WarpCloneBehaviour::shield_renderer},
     {"shield_renderer_b", &WarpCloneBehaviour::shield_renderer_b}}};
const engine::MessageTable<WarpCloneBehaviour> WarpCloneBehaviour::messages{
    {"EndAttack", &WarpCloneBehaviour::EndAttack},
    {"AimCharge", &WarpCloneBehaviour::AimCharge},
    {"ArmCharge", &WarpCloneBehaviour::ArmCharge},
    {"Slam", &WarpCloneBehaviour::Slam},
    {"ShowHeldProjectile", &WarpCloneBehaviour::ShowHeldProjectile},
    {"ThrowProjectile", &WarpCloneBehaviour::ThrowProjectile},
    {"FireRisingShot", &WarpCloneBehaviour::FireRisingShot},
    {"FireRingBurst", &WarpCloneBehaviour::FireRingBurst},
    {"SeedHazardZones", &WarpCloneBehaviour::SeedHazardZones}};
ENGINE_COMPONENT(WarpCloneBehaviour);

namespace {

void Show(const Ref<engine::GameObject>& object, bool on) {
  if (object) object->SetActive(on);
}

// The flat unit direction from the body to the player; the body's forward when he stands on it.
Vector3 FlatToPlayer(const engine::Transform& body) {
  Vector3 d = melee_kit::PlayerPosition() - body.position();
  d.y = 0;
  return d.sqr_magnitude() > 1e-10f ? d.normalized() : body.forward();
}

bool Alive(const Enemy* e) { return e != nullptr && !e->is_inactive && e->health > 0; }

// A copy that never came, or one that is gone, no longer shields the main enemy.
bool CopyDown(const Ref<Enemy>& copy) { return !Alive(copy.get()); }

Ref<EnemyProjectile> TakeShot(int pool, const Ref<engine::Transform>& at) {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr || !at) return {};
  Ref<EnemyProjectile> shot = manager->GetPooledProjectile(pool);
  if (shot) shot->transform()->set_position(at->position());
  return shot;
}

}  // namespace

void WarpCloneBehaviour::Init(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::Init(enemy);
  Show(shield_object, is_copy);
  shield_flash = 0;
  attack = Attack::None;
  if (enemy) {
    Enemy& e = *enemy;
    melee_kit::SetUpChaseAgent(e, 12.0f, 0, 20.0f);
    if (engine::NavMeshAgent* agent = e.agent.get()) {
      agent->set_radius(3.0f);
      agent->set_speed(kMoveSpeed);
    }
    e.move_speed = kMoveSpeed;
  }
  charge_armed = false;
  // No distance exceeds half of this, so the first tick of the first ring cannot hit; after that
  // the field holds the ring's size of the tick before.
  ring_previous_radius = std::numeric_limits<float>::max();
  decision_timer = 2.0f;
  Show(held_projectile, false);
  warp_area_mask = melee_kit::AreaMask(kWarpArea);
  warp_pending = false;
  for (AttackUsage& usage : attack_uses) usage.use_count = 0;
  // The hazard attack waits for the first usage reset.
  attack_uses[static_cast<std::size_t>(Attack::Burst)].use_count = 2;
  phase_two = false;
  copy_a = {};
  copy_b = {};
  burst_lockout = 0;
  // A boss taken from the pool again starts over in every phase: with the flags of its last life it
  // would come back shielded by copies that are gone, or never call its swarm.
  copies_alive = false;
  watching_copies = false;
  final_phase = false;
  group_cooldown = 0;
  burst_idle_time = 0;
  burst_window_time = 0;
  burst_open = false;
  ring_time_left = 0;
  Show(final_phase_object, false);
  if (is_copy) {
    ShowShieldRenderers(true);
  } else if (PlayerController* player = PlayerController::Current()) {
    // Its hazard zones hurt as hard as it hits.
    player->hazard_source = enemy;
  }
  burst_damage = 0;
  // The baseline for CheckBurstDamage. With the value of an earlier life, the first check would
  // take the difference for damage or healing.
  last_health = enemy ? enemy->health : 0;
}

void WarpCloneBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  Enemy& e = *enemy;
  const float dt = engine::Time::delta_time();
  if (shield_flash > 0) {
    shield_flash = std::max(0.0f, shield_flash - dt);
    ApplyShieldFlash();
  }
  if (!setup_done) {
    setup_done = true;
    BuildProbeAngles(probe_last, probe_angles);
    // One material of its own for both shield renderers, so that its flash shows on this enemy only.
    if (shield_renderer) {
      const Ref<engine::Material> own = shield_renderer->material();
      if (shield_renderer_b) shield_renderer_b->set_material(own);
    }
    ApplyShieldFlash();
  }
  if (group_cooldown > 0) group_cooldown -= dt;
  if (burst_lockout > 0) burst_lockout -= dt;
  // While the lockout runs, the check is not called and last_health stands still. Damage taken
  // meanwhile is counted in one go afterwards: with 1000 maximum health, a loss of 150 during the
  // lockout exceeds the 100 allowed and warps at the first check.
  if (burst_lockout <= 0 && !warp_pending && CheckBurstDamage(e, dt)) warp_pending = true;

  // Both copies must be down. The flags are cleared together, so this runs once per pair, and from
  // here on the main enemy can be hurt again.
  if (watching_copies && CopyDown(copy_a) && CopyDown(copy_b)) {
    watching_copies = false;
    copies_alive = false;
    Show(shield_object, false);
    ShowShieldRenderers(false);
  }
  if (!phase_two && e.health < 0.75f * e.max_health) {
    phase_two = true;
    if (!is_copy) SpawnCopies(e);
    ShowShieldRenderers(true);
  }
  if (warp_pending) {
    WarpAway(e);
    warp_pending = false;
    burst_lockout = kWarpLockout;
  }
  // Reads copies_alive after the 75 % step above. A single hit from 80 % down to 20 % therefore
  // calls the copies first, and if they come, the swarm waits for a later tick in which they are
  // gone.
  if (!is_copy && !copies_alive && !final_phase && e.health < 0.25f * e.max_health) {
    final_phase = true;
    if (LevelPoints* points = GameState::level_points.get(); points != nullptr && points->arena_spawner) {
      points->arena_spawner->SpawnGroup(ArenaEnemySpawner::kSwarmStep);
    }
    Show(final_phase_object, true);
  }

  if (final_phase) {
    MoveToFreeSpot(enemy);
  } else {
    switch (attack) {
      case Attack::None:
        ChooseAttack(e, dt);
        break;
      case Attack::Charge:
        // The drive stops as soon as the player is no longer ahead along the charge direction, so
        // the enemy does not run on far past him. The direction does not follow him by itself;
        // only a new AimCharge turns it during the attack.
        if (charge_armed && Vector3::Dot(FlatToPlayer(melee_kit::BodyOf(e)), charge_direction) > 0 && e.agent) {
          e.agent->Move(charge_direction * (kChargeSpeed * dt));
        }
        break;
      case Attack::RisingShot: {
        const float distance = (melee_kit::PlayerPosition() - melee_kit::BodyOf(e).position()).magnitude();
        RotateTowardsPlayer(e, dt, 360.0f, distance * 0.025f);
        break;
      }
      default:
        break;  // the animation plays with the agent stopped
    }
  }
  // Outside the attack switch, because a ring may outlive the attack that sent it and runs on in
  // the final phase too.
  UpdateRing(e, dt);
}

// Adds up the health lost in a window that opens with the first change and closes after 3 s or
// when more than a tenth of the maximum is gone. Only a loss over that limit returns true: with
// 1000 maximum health, 101 lost within the window warps, 100 does not. Closing clears the sums but
// keeps last_health, so no damage is counted twice.
bool WarpCloneBehaviour::CheckBurstDamage(Enemy& enemy, float dt) {
  if (enemy.health != last_health) {
    // A rise in health counts against the damage of the window.
    burst_damage += last_health - enemy.health;
    last_health = enemy.health;
    burst_idle_time = 0;
    burst_open = true;
  }
  if (burst_open) {
    burst_window_time += dt;
    burst_idle_time += dt;
  }
  const float limit = 0.1f * enemy.max_health;
  if (burst_idle_time > 5.0f || burst_window_time > 3.0f || burst_damage > limit) {
    const bool warp = burst_damage > limit;
    burst_idle_time = 0;
    burst_damage = 0;
    burst_window_time = 0;
    burst_open = false;
    return warp;
  }
  return false;
}

// Calls the two copies to the main enemy's own position, each with kCopyHealthShare of its maximum
// health, and links them back through parent. copies_alive is raised only if at least one slot is
// filled.
void WarpCloneBehaviour::SpawnCopies(Enemy& enemy) {
  EnemyManager* manager = GameState::enemy_manager.get();
  if (manager == nullptr) return;
  const Vector3 at = melee_kit::BodyOf(enemy).position();
  for (Ref<Enemy>* slot : {&copy_a, &copy_b}) {
    *slot = manager->SpawnEnemy(kCopyKind, at, false, false, kCopyHealthShare * enemy.max_health, false);
    if (!*slot) continue;
    const Ref<WarpCloneBehaviour> copy = (*slot)->behaviour.As<WarpCloneBehaviour>();
    if (!copy) {
      engine::Debug::LogError("warp-clone enemy: the copy kind's prefab carries no WarpCloneBehaviour");
      *slot = {};
      continue;
    }
    copy->parent = Ref<WarpCloneBehaviour>(this);
    copy->hit_range_limit = kCopyRangeLimit;
  }
  // Without a copy (no pool, or a wrong prefab) nothing shields it: it would otherwise be unhurtable
  // for good.
  if (!copy_a && !copy_b) return;
  copies_alive = true;
  watching_copies = true;
  Show(shield_object, true);
}

// Returns a reference, so that the caller can also set the shared value. While the main enemy
// lives, it and its copies use the main one's counter, which only its own Tick counts down; a copy
// left alone falls back on its own.
float& WarpCloneBehaviour::SharedCooldown() {
  WarpCloneBehaviour* main = parent.get();
  if (main != nullptr && Alive(main->owner.get())) return main->group_cooldown;
  return group_cooldown;
}

void WarpCloneBehaviour::ChooseAttack(Enemy& e, float dt) {
  candidates.clear();
  melee_kit::ChaseDestination(e);
  const bool near = melee_kit::InRange(e, near_range);
  if (near) RotateTowardsPlayer(e, dt, 120.0f, 0.0f);
  decision_timer -= dt;
  if (decision_timer > 0) return;
  if (SharedCooldown() > 0) return;
  UpdateSightInfo(e);
  // The first entry is left out of the test but reset with the rest. Each attack may be used twice
  // per round; a new round starts only when all the tested entries have reached 2.
  if (std::all_of(attack_uses.begin() + 1, attack_uses.end(), [](const AttackUsage& u) { return u.use_count >= 2; })) {
    for (AttackUsage& usage : attack_uses) usage.use_count = 0;
  }
  const bool seen = sight.sight_distance > 0 && sight.sight_distance < kSightLimit;
  const bool in_box = attack_box && IsWithinExtents(sight.local_player_position, attack_box->local_scale() * 0.5f);
  auto offer = [this](Attack a, bool allowed) {
    if (allowed && attack_uses[static_cast<std::size_t>(a)].use_count < 2) candidates.push_back(a);
  };
  offer(Attack::Charge, near && sight.facing > melee_kit::kFacingLimit && in_box && seen);
  offer(Attack::Throw, seen);
  offer(Attack::Slam, in_box && seen);
  offer(Attack::Burst, true);
  offer(Attack::RisingShot, seen);
  if (candidates.empty()) return;  // tried again next frame
  // Stopped until EndAttack. If the animation never sent that event, attack would stay set and no
  // further attack would be chosen.
  melee_kit::StopAgent(e, true);
  const Attack chosen = candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
  if (e.animator) e.animator->SetTrigger(kAttackTriggers[static_cast<std::size_t>(chosen)]);
  if (chosen == Attack::Charge) charge_direction = FlatToPlayer(melee_kit::BodyOf(e));
  attack_uses[static_cast<std::size_t>(chosen)].use_count += 1;
  attack = chosen;
  decision_timer = phase_two ? 2.0f : 0.75f;
  SharedCooldown() = kGroupCooldown;
}

void WarpCloneBehaviour::UpdateSightInfo(Enemy& e) {
  const engine::Transform& body = melee_kit::BodyOf(e);
  const Vector3 player = melee_kit::PlayerPosition();
  sight.facing = Vector3::Dot(body.forward(), FlatToPlayer(body));
  if (attack_box) {
    const Vector3 d = player - attack_box->position();
    // The products use unit axes, so the box's scale is not divided out; that is why ChooseAttack
    // passes half the scale as the limit. For a box scaled to 6 along one axis, that limit is 3
    // units from its middle.
    sight.local_player_position = {Vector3::Dot(attack_box->right(), d), Vector3::Dot(attack_box->up(), d),
                                   Vector3::Dot(attack_box->forward(), d)};
  }
  sight.sight_distance = -1;
  const Vector3 from = e.effect_anchor ? e.effect_anchor->position() : body.position();
  engine::RaycastHit hit;
  // The mask takes in more than the player, so something in between can be hit first; it fails the
  // tag test and leaves the distance at -1.
  if (engine::Physics::SphereCast(from, 1.0f, (player - from).normalized(), hit, sight_range,
                                  EnemyManager::player_level_mask()) &&
      hit.collider && hit.collider->CompareTag(EnemyManager::kPlayerTag)) {
    sight.sight_distance = hit.distance;
  }
}

// Tries random directions until the navmesh has a point within 1 unit of the candidate. Draws may
// repeat, so all of them can fail even when a fitting direction exists; the enemy then stays where
// it is, without effects. The direction is turned from world right, not from the way the body
// faces.
void WarpCloneBehaviour::WarpAway(Enemy& e) {
  engine::Transform& body = melee_kit::BodyOf(e);
  const Vector3 from = body.position();
  engine::RaycastHit ground;
  const Vector3 axis = engine::Physics::Raycast(from, Vector3::down(), ground, 10.0f, EnemyManager::level_mask())
                           ? ground.normal
                           : Vector3::up();
  for (std::size_t attempt = 0; attempt < probe_angles.size(); ++attempt) {
    // The bag's last entry is never drawn: the warps turn from -45 to +40 degrees.
    const int index = engine::Random::Range(0, probe_last);
    const float degrees = static_cast<float>(probe_angles[static_cast<std::size_t>(index)]);
    const Vector3 candidate = from + (Quaternion::AngleAxis(degrees, axis) * Vector3::right()) * kWarpDistance;
    engine::NavMeshHit sample;
    if (!engine::NavMesh::SamplePosition(candidate, sample, 1.0f, warp_area_mask)) continue;
    melee_kit::SpawnEffect(kWarpOutEffect, from + Vector3{0, 3, 0});
    melee_kit::SpawnEffect(kWarpInEffect, sample.position);
    // An agent's carrier moves with its agent, which keeps it at its height above the mesh.
    if (e.agent && e.agent->is_on_nav_mesh()) {
      e.agent->Warp(sample.position);
    } else {
      body.set_position(sample.position);
    }
    return;
  }
}

// Widens the ring of the last Slam and hurts the player at most once per ring. The size r grows
// evenly from 0 to kRingReach over ring_duration, and the wave front lies at half of r: halfway
// through, r is half of kRingReach and the front a quarter of it out.
void WarpCloneBehaviour::UpdateRing(Enemy& e, float dt) {
  if (ring_time_left <= 0) return;
  ring_time_left -= dt;
  const float r = (ring_duration - ring_time_left) / ring_duration * kRingReach;
  ring_half_radius = r * 0.5f;
  if (ring_effect) ring_effect->transform()->set_local_scale(Vector3::one() * (2.0f * ring_half_radius));
  // A slam whose effect the spawner skipped still sends out its ring: the wave is the attack.
  const int found = engine::Physics::OverlapSphereNonAlloc(ring_center, r, ring_hits, EnemyManager::player_mask());
  PlayerController* player = PlayerController::Current();
  if (found > 0 && player != nullptr && player->grounded) {
    const Vector3 at = melee_kit::PlayerPosition();
    // He is hit only where the front passed in this tick: with r going from 10 to 11, at a
    // distance between 5 and 5.5. Standing inside the ring does no harm.
    const float distance = (at - ring_center).magnitude();
    // The wave front passed over him this frame.
    if (std::fabs(at.y - ring_center.y) < kRingHeightLimit && distance < r * 0.5f &&
        distance > ring_previous_radius * 0.5f) {
      melee_kit::HurtPlayer(e.GetAttackDamage(20.0f), owner);
      ring_time_left = 0;
    }
  }
  ring_previous_radius = r;
}

// True turns the hit away. The main enemy refuses hits while its copies shield it; a copy refuses
// them while the player is beyond hit_range_limit. For a hit that a copy accepts, linked is set to
// the living main enemy, so that the damage reaches it too; otherwise linked is left as the caller
// passed it.
bool WarpCloneBehaviour::RefusesHit(Enemy& enemy, Ref<Enemy>& linked) {
  if (!is_copy) {
    if (!copies_alive) return false;
    shield_flash = 1.0f;
    return true;
  }
  const float distance = (melee_kit::PlayerPosition() - melee_kit::BodyOf(enemy).position()).magnitude();
  if (distance > hit_range_limit) {
    shield_flash = 1.0f;
    return true;
  }
  // Only a living main enemy shares the damage: the link's floor would lift a dead one back to a
  // tenth of its health.
  if (WarpCloneBehaviour* main = parent.get(); main != nullptr && Alive(main->owner.get())) linked = main->owner;
  return false;
}

void WarpCloneBehaviour::ShowShieldRenderers(bool on) {
  if (shield_renderer) shield_renderer->game_object()->SetActive(on);
  if (shield_renderer_b) shield_renderer_b->game_object()->SetActive(on);
}

void WarpCloneBehaviour::ApplyShieldFlash() {
  if (!shield_renderer) return;
  const Ref<engine::Material> material = shield_renderer->material();
  if (!material) return;
  material->SetFloat(kShieldFlash, shield_flash);
  material->SetFloat(kShieldGlow, shield_flash * 0.05f);
}

// ---- Animation events ----

void WarpCloneBehaviour::EndAttack() {
  attack = Attack::None;
  if (owner) melee_kit::ResumeAgent(*owner);
}

void WarpCloneBehaviour::AimCharge() {
  if (owner) charge_direction = FlatToPlayer(melee_kit::BodyOf(*owner));
}

// Lets Tick drive the charge from now on. Slam and Init clear the flag; EndAttack does not.
void WarpCloneBehaviour::ArmCharge() { charge_armed = true; }

void WarpCloneBehaviour::Slam() {
  if (!owner) return;
  const Vector3 at = melee_kit::BodyOf(*owner).position();
  ring_effect = melee_kit::SpawnEffect(kSlamEffect, at - Vector3{0, 3.5f, 0});
  if (slam_audio_a) slam_audio_a->Play();
  if (slam_audio_b) slam_audio_b->Play();
  ring_center = at;
  ring_time_left = ring_duration;
  charge_armed = false;
}

void WarpCloneBehaviour::ShowHeldProjectile() { Show(held_projectile, true); }

void WarpCloneBehaviour::ThrowProjectile() {
  if (!owner) return;
  Ref<EnemyProjectile> shot = TakeShot(kThrowPool, muzzle);
  if (!shot) return;
  shot->SetOwner(owner);
  shot->breaks_on_environment = true;
  const Vector3 target = melee_kit::PlayerPosition() + Vector3{0, 0.5f, 0};
  const Vector3 from = muzzle->position();
  Vector3 forward = melee_kit::BodyOf(*owner).forward();
  forward.y = 0;
  forward = forward.sqr_magnitude() > 1e-10f ? forward.normalized() : Vector3{0, 0, 1};
  const Vector3 flat{target.x - from.x, 0, target.z - from.z};
  // The shot flies along the body's facing and takes only its slope from the player. For a target
  // 10 away on the flat and 2 lower, the direction is forward times 10 with a height of -2, so a
  // player who has stepped aside is not followed.
  Vector3 direction = forward * flat.magnitude();
  direction.y = target.y - from.y;
  if (direction.sqr_magnitude() > 1e-10f) shot->transform()->set_rotation(Quaternion::LookRotation(direction.normalized()));
  shot->OnEnable();
  // The base damage: the shot scales it by its owner's attack when it lands.
  shot->damage = 50.0f;
  thrown_projectile = shot;
  Show(held_projectile, false);
}

void WarpCloneBehaviour::FireRisingShot() {
  if (!owner) return;
  Ref<EnemyProjectile> shot = TakeShot(kRisingShotPool, muzzle);
  if (!shot) return;
  const Ref<CarrierProjectile> rising = shot.As<CarrierProjectile>();
  if (!rising) {
    engine::Debug::LogError("warp-clone enemy: projectile pool 12 holds no rising shot");
    // The shot was already taken from the pool, so it is handed back; otherwise each failed
    // attempt would cost the pool one.
    if (EnemyManager* manager = GameState::enemy_manager.get()) manager->ReleaseProjectile(shot);
    return;
  }
  shot->SetOwner(owner);
  shot->damage = 40.0f;
  rising->SetRiseStart(owner->effect_anchor ? owner->effect_anchor->position() : muzzle->position());
  shot->OnEnable();
  shot->breaks_on_environment = true;
}

// Fires 36 shots: 12 directions 30 degrees apart, starting at the body's forward, each at heights
// of -3, -1.5 and 0 relative to the muzzle. If the pool runs dry, the rest is left out.
void WarpCloneBehaviour::FireRingBurst() {
  if (!owner || !muzzle) return;
  const Vector3 forward = melee_kit::BodyOf(*owner).forward();
  for (int i = 0; i < 12; ++i) {
    const Vector3 direction = Quaternion::AngleAxis(30.0f * static_cast<float>(i), Vector3::up()) * forward;
    for (int j = 0; j < 3; ++j) {
      Ref<EnemyProjectile> shot = TakeShot(kRingBurstPool, muzzle);
      if (!shot) return;
      shot->transform()->set_position(muzzle->position() + Vector3{0, 1.5f * static_cast<float>(j) - 3.0f, 0});
      shot->SetOwner(owner);
      shot->transform()->set_rotation(Quaternion::LookRotation(direction));
      shot->OnEnable();
      shot->damage = 40.0f;
      shot->breaks_on_environment = true;
    }
  }
}

// Moves spots from the player's list of expired hazard points into hazard_points, up to
// kZoneAttempts of them, then adds one zone under the player if none of them lies within 3 units
// of him.
void WarpCloneBehaviour::SeedHazardZones() {
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  const Vector3 at = melee_kit::PlayerPosition();
  std::vector<Vec3W>& free_spots = player->expired_hazard_points;
  bool near_player = false;
  for (int attempt = 0; attempt < kZoneAttempts; ++attempt) {
    if (free_spots.empty()) continue;
    const int index = engine::Random::Range(0, static_cast<int>(free_spots.size()));
    const Vector3 spot = free_spots[static_cast<std::size_t>(index)].position;
    engine::RaycastHit hit;
    // The ray covers 3 units above and 3 below the stored spot. On a miss the spot stays in the
    // list and the attempt is spent.
    if (!engine::Physics::Raycast(spot + Vector3{0, 3, 0}, Vector3::down(), hit, 6.0f, EnemyManager::ground_mask())) {
      continue;
    }
    if ((hit.point - at).magnitude() < 3.0f) near_player = true;
    player->hazard_points.push_back(Vec3W{hit.point, kZoneLifetime});
    if (Ref<engine::GameObject> effect = melee_kit::SpawnEffect(kZoneEffect, spot)) {
      effect->transform()->set_rotation(Quaternion::FromToRotation(Vector3::up(), hit.normal));
    }
    free_spots.erase(free_spots.begin() + index);
  }
  // The extra zone is a single slot: while its w is above 0 it is still in use and must not be
  // overwritten.
  if (near_player || player->extra_hazard_zone.w > 0) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(at, Vector3::down(), hit, 6.0f, EnemyManager::ground_mask())) return;
  player->extra_hazard_zone = Vec3W{hit.point, kZoneLifetime};
  if (Ref<engine::GameObject> effect = melee_kit::SpawnEffect(kZoneEffect, hit.point)) {
    effect->transform()->set_rotation(Quaternion::FromToRotation(Vector3::up(), hit.normal));
  }
}

}  // namespace game
