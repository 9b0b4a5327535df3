/*
 * Runs a stationary boss: Init prepares the arena and spawns the minions, the first Tick puts the
 * body on its boss point, and OnDeath takes back the arena changes that Init switched on. An
 * attack rests on two flags that StartAttack sets together: charging, which ends with EndCharge
 * and refreshes the aim point in its last stretch, and firing, which carries the beam along its
 * sweep and ends with FireVolley. Tick drives these steps by timers, and the message table lets
 * animation events call StartAttack, LockAim and EndCharge as well.
 */
#include "src/enemy_kinds/volley_turret_behaviour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics_query.h"
#include "src/arena/arena_enemy_spawner.h"
#include "src/arena/level_points.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemy_kinds/melee_kit.h"
#include "src/player/player_controller.h"
#include "src/scene/player.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<VolleyTurretBehaviour> VolleyTurretBehaviour::fields{
    StandardEnemyBehaviour::fields,
    {{"pushBox", &VolleyTurretBehaviour::pushBox},
     {"aimTarget", &VolleyTurretBehaviour::aimTarget},
     {"beam", &VolleyTurretBehaviour::beam},
     {"beamEnd", &VolleyTurretBehaviour::beamEnd},
     {"sweepTime", &VolleyTurretBehaviour::sweepTime},
     {"audio", &VolleyTurretBehaviour::audio},
     {"chargeClip", &VolleyTurretBehaviour::chargeClip},
     {"fireClip", &VolleyTurretBehaviour::fireClip},
     {"pointIndex", &VolleyTurretBehaviour::pointIndex},
     {"animator", &VolleyTurretBehaviour::animator},
     {"chargeParticles", &VolleyTurretBehaviour::chargeParticles}}};
const engine::MessageTable<VolleyTurretBehaviour> VolleyTurretBehaviour::messages{
    {"LockAim", &VolleyTurretBehaviour::LockAim},
    {"StartAttack", &VolleyTurretBehaviour::StartAttack},
    {"EndCharge", &VolleyTurretBehaviour::EndCharge}};
ENGINE_COMPONENT(VolleyTurretBehaviour);

namespace {

// Kinds the turret's arrival moves aside instead of clearing.
constexpr int kParkedKindA = 105;
constexpr int kParkedKindB = 106;
// The volley's rings: the cone angle in degrees and the shots of each.
constexpr std::array<std::pair<float, int>, 3> kRings{{{0.0f, 1}, {4.0f, 9}, {9.0f, 9}}};
// Nine shots at this step close the circle, from 0 to 320 degrees; another number of shots in a
// ring needs another step to stay even.
constexpr float kRingStep = 40.0f;  // degrees between the shots of a ring

Vector3 BodyOfPlayer(const Player& p) { return p.body ? p.body->position() : p.transform()->position(); }

Vector3 FlatDirection(Vector3 from, Vector3 to) { return Vector3{to.x - from.x, 0, to.z - from.z}.normalized(); }

}  // namespace

void VolleyTurretBehaviour::Init(Ref<Enemy> enemy) {
  if (!enemy) return;
  StandardEnemyBehaviour::Init(enemy);
  placed = false;
  if (chargeParticles) chargeParticles->Stop();
  LevelPoints* points = GameState::level_points.get();
  const int minion_count = points != nullptr ? static_cast<int>(points->minion_points.size()) : 0;
  if (!poolBuilt) {
    minionPoints.resize(static_cast<size_t>(minion_count));
    for (int i = 0; i < minion_count; ++i) minionPoints[static_cast<size_t>(i)] = i;
    poolBuilt = true;
  }
  poolLast = static_cast<int>(minionPoints.size()) - 1;
  if (enemy->agent) enemy->agent->set_enabled(false);
  EnemyManager* manager = GameState::enemy_manager.get();
  if (points != nullptr && !points->boss_points.empty() && points->boss_points[0]) {
    engine::Transform& centre = *points->boss_points[0];
    if (centre.child_count() > 0) centre.GetChild(0)->game_object()->SetActive(true);
    // The turret's ground is cleared: what stands there goes without drops, but for the kinds that
    // must stay, which are parked.
    const std::vector<Ref<engine::Collider>> found = engine::Physics::OverlapBox(
        centre.position(), Vector3{kClearHalfExtent, kClearHalfExtent, kClearHalfExtent}, engine::Quaternion::identity(),
        EnemyManager::enemy_hit_mask());
    for (const Ref<engine::Collider>& c : found) {
      if (!c) continue;
      const Ref<EnemyHitbox> hitbox = c->GetComponent<EnemyHitbox>();
      // The turret may stand in the searched box itself; without the owner test it would kill
      // itself on arrival.
      if (!hitbox || !hitbox->owner || hitbox->owner == enemy) continue;
      Enemy& other = *hitbox->owner;
      if (other.kind_id != kParkedKindA && other.kind_id != kParkedKindB) {
        if (other.is_alive) other.Die({}, 0, {}, true, true);
      } else if (points->parking_point) {
        melee_kit::BodyOf(other).set_position(points->parking_point->position());
      }
    }
    if (Player* player = GameState::player.get()) {
      const Vector3 at = BodyOfPlayer(*player);
      // The player is tested against a sphere of radius 30, not the box: at an offset of (25, 0,
      // 25) the square is 1250, above 900, so he is not pushed, though an enemy there is cleared.
      if ((at - centre.position()).sqr_magnitude() < kClearHalfExtent * kClearHalfExtent) {
        const Vector3 d = FlatDirection(centre.position(), at);
        player->SetVelocity(d * kPushSpeed);
        player->SetExternalPush(d * kPushSpeed, 0.5f);
      }
    }
    // The push box joins the objects the player keeps track of, once however often the turret comes.
    if (PlayerController* controller = PlayerController::Current(); controller != nullptr && pushBox) {
      controller->AddSummon(pushBox);
    }
  }
  const int k = std::min(kMaxMinions, static_cast<int>(minionPoints.size()));
  for (int n = 0; n < k && manager != nullptr && poolLast >= 0; ++n) {
    // Every live entry can be drawn, the last one too.
    const int i = engine::Random::Range(0, poolLast + 1);
    const Ref<engine::Transform>& point = points->minion_points[static_cast<size_t>(minionPoints[static_cast<size_t>(i)])];
    if (point) manager->SpawnEnemy(kMinionKind, point->position(), false, false, enemy->max_health * kMinionHealthShare, true);
    RemoveMinionPoint(i);
  }
  attackTimer = 3.0f;
  if (ArenaEnemySpawner* spawner = melee_kit::LevelSpawner()) spawner->exclude_kind_70 = true;
}

// Fills the gap with the last live entry and shortens the live range, without shifting the rest.
// Taking index 1 out of the live entries 0, 1, 2, 3 leaves 0, 3, 2 with poolLast at 2. The index
// must lie between 0 and poolLast.
void VolleyTurretBehaviour::RemoveMinionPoint(int index) {
  minionPoints[static_cast<size_t>(index)] = minionPoints[static_cast<size_t>(poolLast)];
  poolLast -= 1;
}

void VolleyTurretBehaviour::Tick(Ref<Enemy> enemy) {
  if (!enemy) return;
  const float dt = engine::Time::delta_time();
  const LevelPoints* points = GameState::level_points.get();
  const bool has_points = points != nullptr && !points->boss_points.empty();
  // Empty when pointIndex lies outside the list; the turret then stays where it was spawned, and
  // the push box throws the player away from its body instead.
  const Ref<engine::Transform> own_point =
      has_points && pointIndex >= 0 && pointIndex < static_cast<int>(points->boss_points.size())
          ? points->boss_points[static_cast<size_t>(pointIndex)]
          : Ref<engine::Transform>{};
  if (!placed) {
    placed = true;
    if (own_point) {
      engine::Transform& body = melee_kit::BodyOf(*enemy);
      body.set_position(own_point->position());
      body.set_rotation(own_point->rotation());
    }
  }
  if (charging) {
    chargeTimer -= dt;
    if (chargeTimer <= 0) EndCharge();
  }
  // Repeated in every tick of the charge's last 0.8 s, so the aim point follows its target until
  // the charge ends.
  if (chargeTimer <= 0.8f && charging) LockAim();
  Player* player = GameState::player.get();
  // The clock stands still while firing, and in movement mode 1. The 8 s are therefore counted
  // without the sweep: with a sweep of 1 s, attacks start about 9 s apart.
  if (player != nullptr && player->movement_mode != 1 && !firing) {
    attackTimer -= dt;
    if (attackTimer <= 0) StartAttack();
  }
  if (firing) {
    if (sweepElapsed / sweepTime < 1.0f) {
      sweepElapsed += dt;
      if (beam && beamEnd) {
        // Clamped because the last step may pass the end: 0.99 s plus 0.02 s of a 1 s sweep would
        // give 1.01. The volley follows in the next tick, with the beam at its end.
        const float t = std::clamp(sweepElapsed / sweepTime, 0.0f, 1.0f);
        beam->set_position(lockedPoint + (beamEnd->position() - lockedPoint) * t);
      }
    } else {
      FireVolley();
      if (beam) beam->game_object()->SetActive(false);
      firing = false;
      if (beam) PooledSpawner::SpawnAt(std::string(kFireEffect), beam->position());
      if (audio && fireClip) audio->PlayOneShot(fireClip);
    }
  }
  if (pushBox && player != nullptr) {
    // The offset is measured along the box's own axes, so the test holds for a turned box. With a
    // scale of 10 along x, the player is inside between -4 and 4; a horizontal scale of 2 or less
    // leaves no room at all.
    const Vector3 v = BodyOfPlayer(*player) - pushBox->position();
    const float x = Vector3::Dot(v, pushBox->right());
    const float y = Vector3::Dot(v, pushBox->up());
    const float z = Vector3::Dot(v, pushBox->forward());
    const Vector3 s = pushBox->local_scale();
    // One unit of margin on the two horizontal axes.
    const bool inside = 1 - s.x / 2 < x && x < s.x / 2 - 1 && -s.y / 2 < y && y < s.y / 2 && 1 - s.z / 2 < z &&
                        z < s.z / 2 - 1;
    if (inside) {
      const Vector3 from = own_point ? own_point->position() : melee_kit::BodyOf(*enemy).position();
      player->SetVelocity(FlatDirection(from, BodyOfPlayer(*player)) * kPushSpeed);
      // The throw repeats in each tick spent inside, the damage at most once per 5 s.
      if (contactCooldown <= 0) {
        contactCooldown = kContactCooldown;
        player->TakeDamage({.amount = kContactDamage, .credited_kind = enemy->kind_id});
      }
    }
  }
  if (contactCooldown > 0) contactCooldown = std::max(0.0f, contactCooldown - dt);
}

void VolleyTurretBehaviour::StartAttack() {
  firing = charging = true;
  if (animator) animator->SetBool(kChargingParameter, true);
  sweepElapsed = 0;
  attackTimer += kAttackPeriod;
  if (audio && chargeClip) audio->PlayOneShot(chargeClip);
  if (chargeParticles) chargeParticles->Play();
}

void VolleyTurretBehaviour::LockAim() {
  if (aimTarget) lockedPoint = aimTarget->position();
  if (beam) beam->game_object()->SetActive(true);
}

// Sets the timer for the next charge: the first one runs on the field's initial 1.1 s, later ones
// on 2.2 s.
void VolleyTurretBehaviour::EndCharge() {
  if (animator) animator->SetBool(kChargingParameter, false);
  chargeTimer = 2.2f;
  charging = false;
}

void VolleyTurretBehaviour::FireVolley() {
  EnemyManager* manager = GameState::enemy_manager.get();
  const Player* player = GameState::player.get();
  if (manager == nullptr || player == nullptr || !beam || !owner) return;
  const Vector3 p = beam->position();
  const engine::Quaternion base = engine::Quaternion::LookRotation(BodyOfPlayer(*player) - p);
  for (const auto& [cone, shots] : kRings) {
    for (int j = 0; j < shots; ++j) {
      const float a = kRingStep * static_cast<float>(j) * 0.01745329f;
      // The ring angle is split into pitch and yaw. In the 4 degree ring, shot 0 is tilted 4
      // degrees in pitch alone and shot 1, at 40 degrees, about 3.1 in pitch and 2.6 in yaw; a
      // cone of 0 leaves the shot on the aim line.
      const engine::Quaternion tilt = engine::Quaternion::Euler(std::cos(a) * cone, std::sin(a) * cone, 0);
      const Vector3 direction = base * (tilt * Vector3{0, 0, 1});
      const Ref<EnemyProjectile> shot = manager->GetPooledProjectile(kProjectilePool);
      if (!shot) return;
      // The upper bound is left out for whole numbers, so the speed is 7 or 8.
      shot->speed = static_cast<float>(engine::Random::Range(7, 9));
      shot->transform()->set_position(p);
      shot->damage = kShotDamage;
      shot->SetOwner(owner);
      shot->transform()->set_rotation(engine::Quaternion::LookRotation(direction));
      shot->breaks_on_environment = true;
      shot->OnEnable();
    }
  }
}

void VolleyTurretBehaviour::OnDeath(Ref<Enemy> enemy) {
  StandardEnemyBehaviour::OnDeath(enemy);
  const LevelPoints* points = GameState::level_points.get();
  if (points != nullptr && !points->boss_points.empty() && points->boss_points[0] &&
      points->boss_points[0]->child_count() > 0) {
    points->boss_points[0]->GetChild(0)->game_object()->SetActive(false);
  }
  // Takes back what Init set; without it the exclusion would outlast the turret.
  if (ArenaEnemySpawner* spawner = melee_kit::LevelSpawner()) spawner->exclude_kind_70 = false;
  melee_kit::PlayNamed(kDeathSound);
  if (beam) beam->game_object()->SetActive(false);
}

}  // namespace game
