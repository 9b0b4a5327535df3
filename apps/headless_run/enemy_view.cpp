/*
 * Copies the live enemies into a flat list and remembers under which conditions the copy was made,
 * so that a later caller can tell whether it still holds or must be read again.
 */
#include "apps/headless_run/enemy_view.h"

#include "apps/headless_run/enemy_prefetch.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_manager.h"

namespace runner {

void EnemyView::Read(const game::EnemyManager& manager) {
  const std::vector<engine::Ref<game::Enemy>>& list = manager.live_enemies;
  enemies_.clear();
  for (std::size_t i = 0; i < list.size(); ++i) {
    PrefetchEnemyReads(list, i);
    const game::Enemy* e = list[i].get();
    if (e == nullptr) continue;
    const engine::GameObject* go = e->game_object_ptr();
    enemies_.push_back({e, list[i].key(), go->transform_ptr()->position(), e->health, e->kind_id, go->active_in_hierarchy()});
  }
  manager_ = &manager;
  list_ = list.data();
  list_size_ = list.size();
  frame_ = engine::Time::frame_count();
  // A click or navigation event after this point raises the shared count, and Current then answers
  // false, even within the same frame.
  dispatches_at_ = dispatches_;
}

bool EnemyView::Current(const game::EnemyManager& manager) const {
  return manager_ == &manager && list_ == manager.live_enemies.data() && list_size_ == manager.live_enemies.size() &&
         frame_ == engine::Time::frame_count() && dispatches_at_ == dispatches_;
}

}  // namespace runner
