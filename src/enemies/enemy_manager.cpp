/*
 * Fills pools of enemies and projectiles ahead of play, lends them out and takes them back, and
 * keeps the state of the enemy side of a run. Awake registers the manager in GameState and sizes
 * its tables, and Start then fills the pools. TakeFromPool and RecycleEnemy form one cycle over a
 * pool's free list, with GetPooledProjectile and ReleaseProjectile doing the same for projectiles.
 * In variant B, and in pools marked on_carriers, an enemy rides as the child of a navigation
 * carrier, which changes how it is woken and parked. Static helpers such as DismissAllEnemies
 * reach the manager through GameState, so they do nothing before Awake.
 */
#include "src/enemies/enemy_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/math/layer_mask.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/damage_number.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_projectile.h"
#include "src/enemies/material_float_controller.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_view.h"
#include "src/scene/player.h"
#include "src/scene/pool_manager_view.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

const engine::FieldTable<EnemyKindRecord> EnemyKindRecord::fields{{"kind", &EnemyKindRecord::kind}};

// The free list is left out of the table because it is runtime state: Start empties and refills it
// from count and prefab.
const engine::FieldTable<EnemyPool> EnemyPool::fields{
    {"count", &EnemyPool::count},
    {"kind", &EnemyPool::kind},
    {"prefab", &EnemyPool::prefab},
    {"ragdoll_prefab", &EnemyPool::ragdoll_prefab},
    {"on_carriers", &EnemyPool::on_carriers},
};
const engine::FieldTable<FEnemyProjectileSpawnPool> FEnemyProjectileSpawnPool::fields{
    {"count", &FEnemyProjectileSpawnPool::count},
    {"kind", &FEnemyProjectileSpawnPool::kind},
    {"prefab", &FEnemyProjectileSpawnPool::prefab},
};
const engine::FieldTable<EnemyDifficulty> EnemyDifficulty::fields{
    {"aura_radius", &EnemyDifficulty::aura_radius},       {"slow_range_sq", &EnemyDifficulty::slow_range_sq},
    {"slow_percent", &EnemyDifficulty::slow_percent},     {"spawn_distance", &EnemyDifficulty::spawn_distance},
    {"damage_percent", &EnemyDifficulty::damage_percent}, {"damage_multiplier", &EnemyDifficulty::damage_multiplier},
    {"health_percent", &EnemyDifficulty::health_percent}, {"health_flat", &EnemyDifficulty::health_flat},
    {"health_multiplier", &EnemyDifficulty::health_multiplier},
    {"speed_factor", &EnemyDifficulty::speed_factor},
};
// Lists what a scene sets. State built at run time, such as live_enemies, difficulty and
// loop_count, is not in it, and path_ray_mask may still be replaced in Start.
const engine::FieldTable<EnemyManager> EnemyManager::fields{
    {"resets_charge_on_clear", &EnemyManager::resets_charge_on_clear},
    {"target", &EnemyManager::target},
    {"player", &EnemyManager::player},
    {"enemy_pools", &EnemyManager::enemy_pools},
    {"kind_table", &EnemyManager::kind_table},
    {"projectile_pools", &EnemyManager::projectile_pools},
    {"follows_path_points", &EnemyManager::follows_path_points},
    {"tunnel_mode", &EnemyManager::tunnel_mode},
    {"has_zones", &EnemyManager::has_zones},
    {"drops_disabled", &EnemyManager::drops_disabled},
    {"is_variant_b", &EnemyManager::is_variant_b},
    {"ground_carrier_prefab", &EnemyManager::ground_carrier_prefab},
    {"flying_carrier_prefab", &EnemyManager::flying_carrier_prefab},
    {"path_ray_mask", &EnemyManager::path_ray_mask},
    {"tunnel_segments", &EnemyManager::tunnel_segments},
    {"chill_period", &EnemyManager::chill_period},
    {"pulse_interval", &EnemyManager::pulse_interval},
    {"pulse_duration", &EnemyManager::pulse_duration},
    {"freeze_duration", &EnemyManager::freeze_duration},
    {"loop_time_step", &EnemyManager::loop_time_step},
    {"part_prefabs", &EnemyManager::part_prefabs},
    {"kind_modifiers", &EnemyManager::kind_modifiers},
    {"stage_item_flag", &EnemyManager::stage_item_flag},
};
ENGINE_COMPONENT(EnemyManager);

namespace {

struct MaskState {
  bool filled = false;
};
// The flag is a static inside a function, so it is ready even if Masks is first called while other
// statics are being initialised.
MaskState& MaskFill() {
  static MaskState state;
  return state;
}

}  // namespace

// Hands out a reference to one shared set, so a refill reaches callers that kept the reference.
EnemyManager::MaskSet& EnemyManager::Masks() {
  static MaskSet masks;
  // Filled at first use, and again whenever a manager wakes (a test runtime may load new layers).
  if (!MaskFill().filled) {
    FillMasks(masks);
    MaskFill().filled = true;
  }
  return masks;
}

void EnemyManager::FillMasks(MaskSet& m) {
  using engine::LayerMask;
  m.enemy_hit = LayerMask::GetMask({kEnemyLayer, kEnemyLayer2});
  m.ground = LayerMask::GetMask({kGroundLayer});
  m.level = LayerMask::GetMask({kObstacleLayer, kGroundLayer, kPropsLayer});
  m.aim_block = LayerMask::GetMask({kObstacleLayer, kBlockerLayer});
  m.path_block = LayerMask::GetMask({kObstacleLayer, kBlockerLayer, kGroundLayer});
  m.player_level = LayerMask::GetMask({kPlayerLayer, kGroundLayer, kObstacleLayer});
  m.enemy_level = LayerMask::GetMask({kEnemyLayer, kGroundLayer, kObstacleLayer});
  m.enemy_body = LayerMask::GetMask({kEnemyLayer});
  m.player = LayerMask::GetMask({kPlayerLayer});
  m.all_enemy = LayerMask::GetMask({kEnemyLayer, kEnemyLayer2, kEnemyLayer3});
}

// Prefers the player set on this manager, then the one in GameState, and that player's body over
// its own transform. Null means there is no player, so callers must check.
engine::Transform* EnemyManager::PlayerBody() const {
  Player* p = player ? player.get() : GameState::player.get();
  if (p == nullptr) return nullptr;
  return p->body ? p->body.get() : p->transform().get();
}

void EnemyManager::Awake() {
  // The explicit fill is needed because Masks fills only once per process; a second manager would
  // otherwise keep the layer numbers looked up for the first.
  FillMasks(Masks());
  GameState::enemy_manager = Ref<EnemyManager>(this);
  // Every category restarts from the default record here. StartNextLoop relies on entry 0
  // existing.
  difficulty.assign(kCategoryCount, EnemyDifficulty{});
  collected_indices.assign(kCollectedIndices, 0);
  view_blockers_.Reserve();
  // Only the ground carrier's turn speed is read, and only in variant B; otherwise
  // carrier_angular_speed keeps its declared value.
  if (is_variant_b && ground_carrier_prefab) {
    if (Ref<engine::NavMeshAgent> agent = ground_carrier_prefab->GetComponent<engine::NavMeshAgent>()) {
      carrier_angular_speed = agent->angular_speed();
    }
  }
}

// Where new enemies are created, by game mode. Without a game manager the mode counts as 0, which
// gives the origin.
Vector3 EnemyManager::GetInstantiatePosition() const {
  const GameManagerView* gm = GameManagerView::Current();
  switch (gm != nullptr ? static_cast<int>(gm->mode) : 0) {
    case 15: return {-8, 2, 0};
    case 16: return {0, 2, 0};
    case 13: return {0, 12, 0};
    case 12: return {0, 6.5f, 0};
    case 11: return {119, 1, 51};
    case 10: return {20, 0, 40};
    default: return {0, 0, 0};
  }
}

void EnemyManager::Start() {
  const GameManagerView* gm = GameManagerView::Current();
  const int mode = gm != nullptr ? static_cast<int>(gm->mode) : 0;
  if (mode == 12 || mode == 16) grid_offset = 175;
  live_enemies = {};
  live_enemies.reserve(kReservedLive);
  // One slot above the shown maximum lets the list go one over the limit without reallocating.
  damage_numbers.reserve(static_cast<std::size_t>(kMostShownDamageNumbers) + 1);
  const Vector3 p = GetInstantiatePosition();
  for (EnemyPool& pool : enemy_pools) {
    pool.free = {};
    pool.free.reserve(static_cast<std::size_t>(std::max(kLeastReservedFree, kReservedFreePerCount * pool.count)));
    // A pool without a prefab stays empty instead of failing.
    for (int i = 0; i < pool.count && pool.prefab; ++i) {
      Ref<engine::GameObject> go = engine::Object::Instantiate(pool.prefab, p, Quaternion::identity());
      Ref<Enemy> e = go ? go->GetComponent<Enemy>() : Ref<Enemy>{};
      if (!e) {
        engine::Debug::LogError("enemy manager: the prefab of enemy kind " + std::to_string(pool.kind) +
                                " has no Enemy component");
        if (go) engine::Object::Destroy(go);
        // Each copy comes from the same prefab, so the next would fail as well; stopping here logs
        // the error once per pool.
        break;
      }
      go->SetActive(false);
      pool.free.push_back(e);
      // Variant B lists an enemy as live only when TakeFromPool hands it out. Otherwise it is
      // listed from here on while still inactive, so code walking live_enemies meets parked
      // enemies too.
      if (is_variant_b) {
        AttachAgentCarrier(e, p);
      } else {
        live_enemies.push_back(e);
        if (pool.on_carriers) AttachAgentCarrier(e, p);
      }
    }
  }
  for (FEnemyProjectileSpawnPool& pool : projectile_pools) {
    pool.free_projectiles = {};
    for (int i = 0; i < pool.count && pool.prefab; ++i) {
      Ref<engine::GameObject> go = engine::Object::Instantiate(pool.prefab);
      Ref<EnemyProjectile> projectile = go ? go->GetComponent<EnemyProjectile>() : Ref<EnemyProjectile>{};
      if (!projectile) {
        engine::Debug::LogError("enemy manager: the prefab of projectile kind " + std::to_string(pool.kind) +
                                " has no EnemyProjectile component");
        if (go) engine::Object::Destroy(go);
        break;
      }
      go->SetActive(false);
      pool.free_projectiles.push_back(projectile);
    }
  }
  // Overrides whatever mask the field table loaded.
  if (follows_path_points) path_ray_mask = path_block_mask();
  if (is_variant_b) {
    // Both are static settings of the navigation mesh, not of this manager, so they are not
    // limited to its own agents.
    engine::NavMesh::set_avoidance_prediction_time(0.5f);
    engine::NavMesh::set_pathfinding_iterations_per_frame(1000);
  }
}

// Puts an inactive enemy under a new inactive carrier. If the prefab is missing the enemy stays
// inactive and on_carrier is not set, so a later take treats it as an enemy without a carrier.
void EnemyManager::AttachAgentCarrier(Ref<Enemy> enemy, Vector3 position) {
  if (!enemy) return;
  enemy->game_object()->SetActive(false);
  const Ref<engine::GameObject> prefab = enemy->is_flying ? flying_carrier_prefab : ground_carrier_prefab;
  if (!prefab) {
    engine::Debug::LogError("enemy manager: variant B needs a carrier prefab for enemy kind " +
                            std::to_string(enemy->kind_id));
    return;
  }
  Ref<engine::GameObject> carrier = engine::Object::Instantiate(prefab, position, Quaternion::identity());
  if (!carrier) return;
  carrier->SetActive(false);
  enemy->transform()->SetParent(carrier->transform(), true);
  // Replaces the world position kept by SetParent: the enemy sits 2 units above the carrier's
  // origin. With an unscaled carrier created at (0, 12, 0), it ends up at (0, 14, 0).
  enemy->transform()->set_local_position({0, 2, 0});
  enemy->on_carrier = true;
}

// The first match wins, so a second pool of the same kind would be filled by Start but never drawn
// from. The pointer goes stale if enemy_pools is resized.
EnemyPool* EnemyManager::PoolOf(int kind) {
  auto it = std::find_if(enemy_pools.begin(), enemy_pools.end(), [kind](const EnemyPool& p) { return p.kind == kind; });
  return it != enemy_pools.end() ? &*it : nullptr;
}

// Takes the most recently returned enemy, or creates one when the list is empty, so count is a
// starting size and not a cap. With count 3, a fourth enemy taken at once is new, and after all
// four are recycled the list holds 4. The result is empty for an unknown kind or an unusable
// prefab.
Ref<Enemy> EnemyManager::TakeFromPool(int kind) {
  EnemyPool* pool = PoolOf(kind);
  if (pool == nullptr) return {};
  while (!pool->free.empty()) {
    Ref<Enemy> e = pool->free.back();
    pool->free.pop_back();
    // A reference can outlive its object; such entries are dropped and the search goes on.
    if (!e) continue;
    if (is_variant_b) {
      e->skip_idle_variant = true;
      live_enemies.push_back(e);
    } else if (e->on_carrier) {
      // Woken with its carrier by the next update, once placed, as in variant B; variant A keeps
      // it in the list already.
      e->skip_idle_variant = true;
    } else {
      e->game_object()->SetActive(true);
    }
    return e;
  }
  if (!pool->prefab) return {};
  const Vector3 p = GetInstantiatePosition();
  Ref<engine::GameObject> go = engine::Object::Instantiate(pool->prefab, p, Quaternion::identity());
  Ref<Enemy> e = go ? go->GetComponent<Enemy>() : Ref<Enemy>{};
  if (!e) {
    engine::Debug::LogError("enemy manager: the prefab of enemy kind " + std::to_string(kind) +
                            " has no Enemy component");
    if (go) engine::Object::Destroy(go);
    return {};
  }
  // A new enemy was not listed by Start, so it joins the live list in both variants.
  live_enemies.push_back(e);
  if (is_variant_b || pool->on_carriers) {
    AttachAgentCarrier(e, p);
    e->skip_idle_variant = true;
  }
  return e;
}

void EnemyManager::RecycleEnemy(Ref<Enemy> enemy) {
  if (!enemy) return;
  enemy->game_object()->SetActive(false);
  if (enemy->UsesHealthGauge() && enemy->health_gauge) enemy->health_gauge->game_object()->SetActive(false);
  // A host's part stays where its level keeps it, out of every pool: the host raises it again.
  if (enemy->scene_part) return;
  // The root is what gets moved, so a carrier and its rider are parked together. An enemy without
  // a root is its own.
  const Ref<engine::Transform> root = enemy->root ? enemy->root : enemy->transform();
  if ((is_variant_b || enemy->on_carrier) && root != enemy->transform()) root->game_object()->SetActive(false);
  root->set_position({-200, -200, -200});
  // A parked enemy leaves the minimap, where its icon would otherwise sit at the view's edge
  // towards the parking place until the enemy's next start registers it again.
  if (enemy->minimap_target) {
    const Player* player = GameState::player.get();
    if (HudView* hud = player != nullptr ? player->hud_view() : nullptr) hud->RemoveMinimapTarget(enemy->minimap_target);
    enemy->minimap_target = {};
  }
  if (EnemyPool* pool = PoolOf(enemy->kind_id)) {
    // Recycling twice must not list an enemy twice, or two later takes would share the same
    // object.
    if (std::find(pool->free.begin(), pool->free.end(), enemy) == pool->free.end()) pool->free.push_back(enemy);
  }
}

Ref<EnemyProjectile> EnemyManager::GetPooledProjectile(int kind) {
  auto pool = std::find_if(projectile_pools.begin(), projectile_pools.end(),
                           [kind](const FEnemyProjectileSpawnPool& p) { return p.kind == kind; });
  if (pool == projectile_pools.end()) {
    engine::Debug::LogError("enemy manager: no pool for projectile kind " + std::to_string(kind));
    return {};
  }
  while (!pool->free_projectiles.empty()) {
    Ref<EnemyProjectile> projectile = pool->free_projectiles.back();
    pool->free_projectiles.pop_back();
    if (!projectile) continue;
    projectile->game_object()->SetActive(true);
    return projectile;
  }
  if (!pool->prefab) return {};
  Ref<engine::GameObject> go = engine::Object::Instantiate(pool->prefab);
  return go ? go->GetComponent<EnemyProjectile>() : Ref<EnemyProjectile>{};
}

void EnemyManager::ReleaseProjectile(Ref<EnemyProjectile> projectile) {
  if (!projectile) return;
  projectile->game_object()->SetActive(false);
  // Projectiles return by pool_kind, which has to match the kind of the pool they were taken from.
  const int kind = projectile->pool_kind;
  auto pool = std::find_if(projectile_pools.begin(), projectile_pools.end(),
                           [kind](const FEnemyProjectileSpawnPool& p) { return p.kind == kind; });
  if (pool == projectile_pools.end()) {
    // No free list could hand this projectile out again, so it is destroyed instead of kept.
    engine::Object::Destroy(projectile->game_object());
    return;
  }
  if (std::find(pool->free_projectiles.begin(), pool->free_projectiles.end(), projectile) == pool->free_projectiles.end()) {
    pool->free_projectiles.push_back(projectile);
  }
}

bool EnemyManager::IsEnemyObject(const engine::Component& component) {
  const Ref<engine::GameObject> go = component.game_object();
  return go && (go->CompareTag(kEnemyTag) || go->CompareTag(kEnemyPartTag) || go->CompareTag(kEnemyShieldTag));
}

// Elites, the final boss clone and three more kinds are exempt at any time, the others only until
// a run time in seconds. kEnemyStrikeMelee is exempt at 479.9 and no longer at 480. Without a
// player the clock reads 0, so all the timed kinds are exempt.
bool EnemyManager::IsEnemyExempt(const Enemy& enemy) const {
  if (enemy.IsElite() || enemy.kind_id == kEnemyFinalBossClone) return true;
  const Player* p = player ? player.get() : GameState::player.get();
  const double clock = p != nullptr ? p->run_time : 0.0;
  switch (enemy.kind_id) {
    case kEnemyNestBrood: case kEnemySummonedBrawler: case kEnemyEmergingTurret: return true;
    case kEnemyHeraldGunner: return clock < 840.0;
    case kEnemyStrikeMelee: return clock < 480.0;
    case kEnemyGaugedExploder: return clock < 1020.0;
    case kEnemyBeamBrute: return clock < 300.0;
    case kEnemyGaugedProtectorAura: return clock < 1380.0;
    case kEnemyChargeSlamLauncher: return clock < 420.0;
    default: return false;
  }
}

// Only sets a flag; nothing is recycled or removed here, so the list does not change during the
// walk. Outside variant B, parked enemies in the list are flagged as well.
void EnemyManager::DismissAllEnemies() {
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr) return;
  for (const Ref<Enemy>& e : em->live_enemies) {
    if (e && e->kind_id != kEnemyNoKind) e->is_inactive = true;
  }
}

// 0 means the kind is not a group.
int EnemyManager::GetGroupSize(int kind) {
  switch (kind) {
    case kEnemyGroupOfFive: return 5;
    case kEnemyGroupOfTen: return 10;
    case kEnemyGroupOfTwenty: return 20;
    default: return 0;
  }
}

// Raises the damage multiplier of category 0 by 2 to the power of loop_count - 1, after counting
// the new loop. Starting from loop 0 and a multiplier of 0 or 1, successive calls give 2, 4 and 8.
// The loop is counted and the health map cleared even when no manager is registered.
void EnemyManager::StartNextLoop() {
  loop_count += 1;
  loop_health_map = {};
  EnemyManager* em = GameState::enemy_manager.get();
  if (em == nullptr || em->difficulty.empty()) return;
  float& multiplier = em->difficulty[0].damage_multiplier;
  // 0 stands for a multiplier not set yet; the sum has to start from the neutral 1.
  if (multiplier == 0) multiplier = 1.0f;
  multiplier += std::pow(2.0f, static_cast<float>(loop_count - 1));
}

// The vector keeps its full fixed size from Awake, so callers must go by count and not by size().
const std::vector<int>& EnemyManager::GetCollectedEnemyIndices(int& count) const {
  count = collected_count;
  return collected_indices;
}

// Run once per frame, it moves an enemy in three stages: the agent plans normally; on reaching a
// link it is switched off; then the root is moved by hand to the link's end and the agent takes
// over again. on_link carries the stage between frames.
void EnemyManager::MoveAgentOnLink(Enemy& enemy, Vector3 destination) {
  engine::NavMeshAgent* agent = enemy.agent.get();
  if (agent == nullptr) return;
  engine::Transform* root = enemy.root ? enemy.root.get() : enemy.transform().get();
  if (agent->is_on_off_mesh_link()) {
    agent->set_is_stopped(true);
    agent->set_update_position(false);
    enemy.on_link = true;
    // Both ends are copied while the agent is still enabled, because the crossing runs with it
    // disabled and cannot ask it again.
    const engine::OffMeshLinkData link = agent->current_off_mesh_link_data();
    enemy.link_start = link.start_pos;
    enemy.link_end = link.end_pos;
    agent->Warp(root->position());
    agent->set_enabled(false);
    return;
  }
  if (!enemy.on_link) {
    // An agent off the mesh has no path to plan.
    if (agent->is_on_nav_mesh()) agent->SetDestination(destination);
    return;
  }
  const Vector3 r = enemy.link_end - root->position();
  // Compares squared distance, so arrival means within about 0.39 units; the rest is snapped.
  if (r.sqr_magnitude() <= 0.15f) {
    // The agent has to be enabled before it can be warped, and it is warped to the link's end
    // before it drives the position again, so that it does not pull the root back to where it was
    // switched off.
    agent->set_enabled(true);
    root->set_position(enemy.link_end);
    agent->Warp(enemy.link_end);
    agent->set_update_position(true);
    agent->set_is_stopped(false);
    if (agent->is_on_nav_mesh()) agent->SetDestination(destination);
    enemy.on_link = false;
    return;
  }
  const float dt = engine::Time::delta_time();
  // Crosses at a fixed 5 units per second whatever the agent's speed: a 10-unit link takes about
  // 1.9 s.
  root->set_position(root->position() + r.normalized() * 5.0f * dt);
  const Vector3 along = enemy.link_end - enemy.link_start;
  // A link with no length gives no direction to face, so the rotation is left alone. Otherwise the
  // root turns at 90 degrees per second, 1.5 degrees in a frame of 1/60 s.
  if (along.sqr_magnitude() > 1e-10f) {
    root->set_rotation(Quaternion::RotateTowards(root->rotation(), Quaternion::LookRotation(along), 90.0f * dt));
  }
}

}  // namespace game
