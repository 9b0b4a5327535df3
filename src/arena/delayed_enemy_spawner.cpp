#include "src/arena/delayed_enemy_spawner.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<DelayedEnemySpawner> DelayedEnemySpawner::fields{
    {"elapsed", &DelayedEnemySpawner::elapsed},
    {"delay", &DelayedEnemySpawner::delay},
    {"enemy_prefab", &DelayedEnemySpawner::enemy_prefab}};
ENGINE_COMPONENT(DelayedEnemySpawner);

void DelayedEnemySpawner::Update() {
  elapsed += engine::Time::delta_time();
  if (elapsed < delay) return;
  EnemyManager* manager = GameState::enemy_manager.get();
  if (enemy_prefab && manager != nullptr) {
    const engine::Ref<engine::GameObject> made = engine::Object::Instantiate(
        enemy_prefab, transform()->position(), engine::Quaternion::identity());
    if (const engine::Ref<Enemy> enemy = made ? made->GetComponent<Enemy>() : engine::Ref<Enemy>{}) {
      // An arena's enemies walk its navmesh under carriers: this one rides one too, woken with it by
      // the manager's next update, as a pooled arena enemy is.
      if (manager->is_variant_b) {
        manager->AttachAgentCarrier(enemy, transform()->position());
        enemy->skip_idle_variant = true;
      }
      // No pool gave it its life: it is bound to its kind here, as a pooled enemy is at its spawn,
      // so it walks, strikes and dies like the others.
      enemy->Initialize(enemy->kind_id, -1);
      enemy->health = enemy->max_health;
      PooledSpawner::SpawnAt(std::string(Enemy::kDefaultSpawnEffect), enemy->transform()->position());
      if (enemy->body_renderer) enemy->current_material = enemy->body_renderer->material();
      manager->live_enemies.push_back(enemy);
      manager->alive_count += 1;
    }
  }
  engine::Object::Destroy(game_object());
}

}  // namespace game
