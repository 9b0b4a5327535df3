// What happens to an enemy after its death or dismissal: the death is counted, the field-cleared
// rules run, the body lies still, dissolves, becomes a pooled corpse and the enemy is parked in
// its pool again. Deaths also queue debris, spawned one fragment per frame (variant B).
#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/game_manager_view.h"
#include "src/scene/hud_notices.h"
#include "src/scene/player.h"
#include "src/scene/pool_manager_view.h"
#include "src/scene/pooled_spawner.h"

namespace game {

using engine::Ref;
using engine::Vector3;

namespace {

constexpr float kDissolveTime = 5.0f;
constexpr float kFragmentLife = 3.0f;

}  // namespace

void EnemyManager::ProcessDyingEnemy(int& i) {
  const Ref<Enemy> ref = live_enemies[static_cast<std::size_t>(i)];
  Enemy* e = ref.get();
  if (e == nullptr || e->death_handled) return;
  e->death_handled = true;
  Player* p = player ? player.get() : GameState::player.get();
  // A body is processed again every frame while it keeps corpse time, but its death counts once:
  // the live count falls by one, a spawn-blocking death blocks once, and the field-cleared test
  // runs once, with this death already subtracted, so the last death of a field is the one that
  // clears it.
  if (!e->death_counted) {
    e->death_counted = true;
    alive_count -= 1;
    if ((e->is_objective || e->shows_boss_bar) && p != nullptr) p->spawn_blocked = true;
    if (e->kind_id == kEnemyBeamBoss) return;  // its body stays as it is
    GameManagerView* gm = GameManagerView::Current();
    if (p != nullptr && p->spawn_blocked && alive_count == 0) {
      if (gm != nullptr && gm->escalating) {
        gm->AdvanceModeLevel();
      } else {
        HudNotices::world_notice_hidden.Invoke();
        if (gm != nullptr) gm->BeginVictory();
      }
    }
  }
  // The bosses' own controllers play their bodies' deaths (the chase boss slides on, pushes and
  // dissolves): their bodies stay as they are.
  if (e->kind_id == kEnemyBeamBoss || e->kind_id == kEnemyChaseBoss) return;
  // A body whose death look still plays is looked at again next frame.
  if (e->holds_body) {
    e->death_handled = false;
    return;
  }
  const float dt = engine::Time::delta_time();
  e->corpse_time -= dt;
  bool done = e->corpse_time <= 0 || e->recycle_at_once;
  if (e->corpse_time > 0 && e->corpse_time <= kDissolveTime) {
    if (e->game_object()->active_self() && e->kind_id == kEnemyHazardCaster) {
      PooledSpawner::SpawnAt(std::string(kKind55BurstEffect), e->transform()->position());
      done = true;
    }
    e->dissolve_edge -= dt / 10.0f;
    e->dissolve_amount += dt / 3.0f;
    if (e->body_renderer) {
      if (engine::Material* m = e->body_renderer->material().get()) {
        m->SetFloat(StandardEnemyBehaviour::kDissolveAmount, e->dissolve_amount);
        m->SetFloat(StandardEnemyBehaviour::kDissolveEdge, e->dissolve_edge);
      }
    }
    if (e->dissolve_edge <= -0.5f) done = true;
  }
  bool remove = false;
  if (done && !e->is_objective) {
    e->corpse_time = 0;
    if (PoolManagerView* pools = PoolManagerView::Current()) {
      // Kept for its storage, as deaths come every few frames (the slots are handles: holding them
      // past the call keeps nothing alive).
      static std::vector<Ref<engine::Material>> materials;
      materials.clear();
      if (e->body_renderer) {
        const auto slots = e->body_renderer->shared_material_slots();
        materials.assign(slots.begin(), slots.end());
      }
      pools->SpawnCorpse(e->kind_id, e->transform()->position(), e->transform()->rotation(), materials);
    }
    RecycleEnemy(ref);
    if (PooledSpawner* spawner = PooledSpawner::instance.get()) {
      spawner->ReturnToPool(std::string(Enemy::kMarkEffect), e->mark_effect_handle);
    }
    remove = is_variant_b;
  }
  if (e->corpse_time > 0) e->death_handled = false;
  if (remove) {
    // Counted already, when the death was first processed.
    live_enemies.erase(live_enemies.begin() + i);
    i -= 1;
  }
}

void EnemyManager::QueueBodyParts(Vector3 point, float scale) {
  part_scale = scale;
  for (int n = 0; n < 3 && part_point_count < static_cast<int>(part_points.size()); ++n) {
    part_points[static_cast<std::size_t>(part_point_count++)] = point;
  }
}

void EnemyManager::UpdateParts(float dt) {
  if (part_point_count > 0) {
    SpawnPart(part_points[static_cast<std::size_t>(part_point_count - 1)]);
    part_point_count -= 1;
  }
  for (Enemy_Part& part : parts) {
    if (!part.rb || part.timer <= 0) continue;
    if (part.material) part.material->SetFloat(kPartFadeProperty, part.timer / kFragmentLife);
    part.timer -= dt;
    if (part.timer <= 0) part.rb->game_object()->SetActive(false);
  }
}

void EnemyManager::SpawnPart(Vector3 point) {
  Enemy_Part& slot = parts[static_cast<std::size_t>(next_part)];
  const Vector3 scale{part_scale, part_scale, part_scale};
  if (!slot.rb) {
    if (part_prefabs.empty()) return;
    const Ref<engine::GameObject> prefab = part_prefabs[static_cast<std::size_t>(next_part_prefab)];
    next_part_prefab = (next_part_prefab + 1) % static_cast<int>(part_prefabs.size());
    if (!prefab) return;
    Ref<engine::GameObject> go = engine::Object::Instantiate(prefab, point, engine::Random::rotation());
    if (!go) return;
    go->transform()->set_local_scale(scale);
    slot.rb = go->GetComponent<engine::Rigidbody>();
    if (!slot.rb) {
      // A fragment without a body could never be reused; the slot stays free.
      engine::Debug::LogError("enemy manager: debris prefab '" + prefab->name() + "' has no Rigidbody");
      engine::Object::Destroy(go);
      return;
    }
    if (Ref<engine::Renderer> renderer = go->GetComponent<engine::Renderer>()) slot.material = renderer->material();
  } else {
    engine::GameObject& go = *slot.rb->game_object();
    go.SetActive(true);
    go.transform()->set_position(point);
    go.transform()->set_rotation(engine::Random::rotation());
    go.transform()->set_local_scale(scale);
  }
  slot.timer = kFragmentLife;
  const Vector3 u = engine::Random::onUnitSphere();
  slot.rb->AddForce(Vector3{250.0f * u.x, 250.0f * u.y + 200.0f, 250.0f * u.z});
  next_part = (next_part + 1) % static_cast<int>(parts.size());
}

}  // namespace game
