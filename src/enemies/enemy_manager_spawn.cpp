// Where enemies enter the level: a given position, the corridor ahead of the player, a wall of the
// tunnel ahead.
#include <cmath>
#include <string>

#include "engine/app/debug.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"
#include "src/enemies/part_boss_group.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/player.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

// The manager's own player is asked first and the shared one only when that reference is empty;
// with neither, spawning counts as not blocked. Callers ask before taking an enemy, so a blocked
// request leaves the pool and alive_count untouched.
bool SpawnBlocked(const Ref<Player>& player) {
  const Player* p = player ? player.get() : GameState::player.get();
  return p != nullptr && p->spawn_blocked;
}

// A kind without a pool is a setup error of the level: reported, and nothing is placed.
Ref<Enemy> Take(EnemyManager& manager, int kind) {
  Ref<Enemy> e = manager.TakeFromPool(kind);
  if (!e) engine::Debug::LogError("enemy manager: no pool for enemy kind " + std::to_string(kind));
  return e;
}

// Placement goes through this transform, so an enemy without a separate root is moved by its own.
engine::Transform& RootOf(Enemy& e) { return e.root ? *e.root : *e.transform(); }

}  // namespace

// x is drawn across the corridor from -9 to 9, y is 0, and z adds three distances: with the player
// at z 100, a spawn_distance of 40 and a depth of 35, the point lies at z 175. A missing player
// body or an empty difficulty list adds 0.
Vector3 EnemyManager::GetRandomSpawnPoint(float depth) const {
  const engine::Transform* body = PlayerBody();
  const float z = body != nullptr ? body->position().z : 0.0f;
  const float ahead = difficulty.empty() ? 0.0f : difficulty[0].spawn_distance;
  return Vector3{engine::Random::Range(-9.0f, 9.0f), 0, z + ahead + depth};
}

// The parented flag matters only for kEnemyPartBoss, whose effect can hang on the enemy's root;
// other kinds leave theirs unattached at the given point.
void EnemyManager::PlaySpawnEffect(Enemy& enemy, Vector3 at, bool parented) {
  if (enemy.kind_id == kEnemyPartBoss) {
    PooledSpawner::SpawnAt(std::string(Enemy::kDefaultSpawnEffect), at, parented ? enemy.root : Ref<engine::Transform>{});
  } else {
    PooledSpawner::SpawnAt(enemy.spawn_effect, at);
  }
}

Ref<Enemy> EnemyManager::SpawnEnemy(int kind, Vector3 position, bool face_player, bool keep_height,
                                    float health_override, bool fixed_health) {
  Ref<Enemy> e = Take(*this, kind);
  if (!e) return {};
  // Set ahead of Initialize, so the flag already holds this spawn's value while Initialize runs.
  e->fixed_health = fixed_health;
  e->Initialize(kind, health_override);
  engine::Transform& root = RootOf(*e);
  root.set_position(position);
  e->spawn_position = position;
  root.set_rotation(Quaternion::identity());
  e->health = e->max_health;
  const engine::Transform* body = PlayerBody();
  if (body != nullptr) {
    // Variant B turns towards the player whatever face_player says, and only about the vertical
    // axis: dropping the height difference keeps the enemy upright. A player straight along +z
    // gives a yaw of 0.
    if (GameState::IsVariantB()) {
      Vector3 to_player = body->position() - root.position();
      to_player.y = 0;
      const float yaw = Vector3::SignedAngle(Vector3{0, 0, 1}, to_player, Vector3{0, 1, 0});
      root.set_rotation(Quaternion::AngleAxis(yaw, Vector3{0, 1, 0}));
    } else if (face_player) {
      root.LookAt(body->position());
    }
  }
  // The random lift comes after the turn, so the facing is worked out from the given position, not
  // the raised one.
  if (e->is_flying && !keep_height) root.set_position(root.position() + Vector3{0, engine::Random::Range(0.0f, 10.0f), 0});
  PooledSpawner::SpawnAt(e->spawn_effect, e->effect_anchor ? e->effect_anchor->position() : root.position());
  // Reached only once an enemy was really taken and placed; a failed take returns earlier and is
  // not counted.
  alive_count += 1;
  return e;
}

// Unlike SpawnEnemy, this obeys the spawn block, turns the enemy to the player in either variant
// and lifts each flying enemy.
void EnemyManager::SpawnEnemyAtPosition(int kind, Vector3 position) {
  if (SpawnBlocked(player)) return;
  Ref<Enemy> e = Take(*this, kind);
  if (!e) return;
  e->Initialize(kind, -1);
  engine::Transform& root = RootOf(*e);
  root.set_position(position);
  root.set_rotation(Quaternion::identity());
  if (const engine::Transform* body = PlayerBody()) root.LookAt(body->position());
  if (e->is_flying) root.set_position(root.position() + Vector3{0, engine::Random::Range(0.0f, 10.0f), 0});
  PlaySpawnEffect(*e, root.position(), true);
  alive_count += 1;
}

void EnemyManager::SpawnEnemyAhead(int kind, float depth) {
  if (SpawnBlocked(player)) return;
  // Kind 10 enters as the level's multi-part boss group; its parts count themselves.
  if (kind == kEnemyPartBoss) {
    const GameManagerView* gm = GameManagerView::Current();
    PartBossGroup* group = gm != nullptr ? gm->part_boss_group.get() : nullptr;
    // A level without the group ignores the request silently, with no log entry.
    if (group == nullptr) return;
    group->game_object()->SetActive(true);
    engine::Transform& t = *group->transform();
    t.set_position(GetRandomSpawnPoint(depth));
    t.set_rotation(Quaternion::identity());
    if (const engine::Transform* body = PlayerBody()) t.LookAt(body->position());
    PooledSpawner::SpawnAt(std::string(Enemy::kDefaultSpawnEffect), t.position(), group->transform());
    return;
  }
  Ref<Enemy> e = Take(*this, kind);
  if (!e) return;
  e->Initialize(kind, -1);
  engine::Transform& root = RootOf(*e);
  root.set_position(GetRandomSpawnPoint(depth));
  root.set_rotation(Quaternion::identity());
  if (const engine::Transform* body = PlayerBody()) root.LookAt(body->position());
  if (e->is_flying) root.set_position(root.position() + Vector3{0, engine::Random::Range(0.0f, 10.0f), 0});
  PooledSpawner::SpawnAt(e->spawn_effect, root.position());
  alive_count += 1;
}

void EnemyManager::SpawnEnemyOnTunnelWall(int kind, Ref<engine::Transform> origin) {
  if (SpawnBlocked(player)) return;
  if (tunnel_segments.empty() || !origin) {
    engine::Debug::LogError("enemy manager: a tunnel spawn needs tunnel segments and an origin");
    return;
  }
  const engine::Transform* body = PlayerBody();
  const Vector3 player_at = body != nullptr ? body->position() : Vector3{0, 0, 0};
  const int segments = static_cast<int>(tunnel_segments.size());
  // Each segment spans 180 units of z and the row repeats: with 4 segments, z 800 gives 800 / 180
  // = 4, which wraps to index 0. Negative depths use the first segment.
  auto segment_at = [&](float z) {
    const int index = static_cast<int>(std::trunc(std::max(z, 0.0f) / 180.0f)) % segments;
    return tunnel_segments[static_cast<std::size_t>(index)];
  };
  const Ref<engine::Transform> seg = segment_at(player_at.z + 35.0f);
  Ref<Enemy> e = Take(*this, kind);
  if (!e) return;
  e->Initialize(kind, -1);
  engine::Transform& root = RootOf(*e);
  if (e->is_flying) {
    root.set_position(GetRandomSpawnPoint(35.0f));
    root.set_rotation(Quaternion::identity());
    root.LookAt(player_at);
    root.set_position(root.position() + Vector3{0, engine::Random::Range(0.0f, 10.0f), 0});
  } else {
    // How far the player has advanced from the origin along its forward direction; adding 35 below
    // puts the enemy ahead of the player.
    const float depth = Vector3::Dot(player_at - origin->position(), origin->forward());
    // A quarter-turn multiple picks one of the four walls: with an unrolled segment, 0 places the
    // enemy 8 units below the origin and 180 places it 8 above.
    const float a = 90.0f * static_cast<float>(engine::Random::Range(0, 4));
    const Quaternion r = Quaternion::AngleAxis(a, Vector3{0, 0, 1});
    const Vector3 up = seg ? seg->up() : Vector3{0, 1, 0};
    const Vector3 right = seg ? seg->right() : Vector3{1, 0, 0};
    const float side = static_cast<float>(engine::Random::Range(-7, 7));
    root.set_position(origin->position() - (r * up) * 8.0f + (r * right) * side + Vector3{0, 0, depth + 35.0f});
    const float roll = seg ? seg->euler_angles().z : 0.0f;
    // The half turn about y mirrors the roll, so wall angle and segment roll are both negated to
    // keep the enemy's up direction pointing from its wall to the middle.
    root.set_rotation(Quaternion::Euler(0, 180.0f, -a - roll));
    // Each enemy turns with its segment.
    if (const Ref<engine::Transform> holder = segment_at(root.position().z)) root.SetParent(holder, true);
  }
  PlaySpawnEffect(*e, root.position(), true);
  alive_count += 1;
}

}  // namespace game
