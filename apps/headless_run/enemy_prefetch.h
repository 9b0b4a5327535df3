#pragma once
// The digest reads every live enemy's state after each step: each enemy, its game object and its
// transform are separate allocations that the step has long pushed out of the cache, and the
// fold's work per enemy is short, so the loop would wait on memory at every enemy. Their lines are
// asked for enough enemies ahead to arrive in time, in the order a read reaches them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/prefetch.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy.h"

namespace runner {

// Called at the top of the loop's step `i`. Hints only: nothing is read that is not valid.
inline void PrefetchEnemyReads(const std::vector<engine::Ref<game::Enemy>>& list, std::size_t i) {
  constexpr std::size_t kSlotAhead = 32, kEnemyAhead = 24, kObjectAhead = 16, kTransformAhead = 8;
  const std::size_t n = list.size();
  if (i + kSlotAhead < n)
    engine::detail::Prefetch(&engine::detail::g_object_slots[static_cast<std::uint32_t>(list[i + kSlotAhead].key())]);
  if (i + kEnemyAhead < n) {
    if (const game::Enemy* e = list[i + kEnemyAhead].get()) {
      engine::detail::PrefetchLines(e, sizeof(engine::Component));
      engine::detail::Prefetch(&e->health);
      engine::detail::Prefetch(&e->kind_id);
    }
  }
  if (i + kObjectAhead < n) {
    if (const game::Enemy* e = list[i + kObjectAhead].get()) engine::detail::PrefetchLines(e->game_object_ptr(), sizeof(engine::GameObject));
  }
  if (i + kTransformAhead < n) {
    if (const game::Enemy* e = list[i + kTransformAhead].get())
      engine::detail::PrefetchLines(e->game_object_ptr()->transform_ptr(), sizeof(engine::Transform));
  }
}

}  // namespace runner
