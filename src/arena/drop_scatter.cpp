/*
 * Turns one kill into at most two pickups paid from a shared budget. Drop gets the kill's depth
 * from DepthOf, chooses a size by it, lets FitAmount shrink that to what is left, and Place books
 * it in dropped. Until Start has set zone, Drop does nothing.
 */
#include "src/arena/drop_scatter.h"

#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "src/arena/pickup.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/scene/player.h"

namespace game {

using engine::Vector3;

const engine::FieldTable<DropScatter> DropScatter::fields{{"max_amount", &DropScatter::max_amount}};
ENGINE_COMPONENT(DropScatter);

void DropScatter::Start() {
  zone = transform();
  amounts = {1, 5, 10};
}

int DropScatter::FitAmount(int wanted) {
  const int left = max_amount - dropped;
  if (left >= wanted) return wanted;
  // The sizes ascend, so the last survivor is the largest: with 7 left and 10 wanted, 10 is erased
  // and 5 returned. If none fits, wanted comes back unchanged, so callers must compare again with
  // what is left.
  for (auto it = amounts.begin(); it != amounts.end();) {
    if (*it > left) {
      it = amounts.erase(it);
    } else {
      wanted = *it;
      ++it;
    }
  }
  return wanted;
}

float DropScatter::DepthOf(Vector3 position) const {
  if (!zone) return 0;
  const Vector3 d = position - zone->position();
  const Vector3 scale = zone->lossy_scale();
  const float across = Vector3::Dot(d, zone->right());
  const float along = Vector3::Dot(d, zone->forward());
  // Height is not tested. With scale.z 20, a kill 5 ahead of the centre gives 15 / 20 + 0.1 =
  // 0.85.
  if (!(std::fabs(across) < scale.x / 2 && std::fabs(along) < scale.z / 2)) return 0;
  return (along + scale.z / 2) / scale.z + 0.1f;
}

// Only a pickup that the pool gave counts against the zone's total: a full pool costs the zone
// nothing.
void DropScatter::Place(Vector3 at, int amount) {
  PoolManager* pools = GameState::pool_manager.get();
  if (pools == nullptr) return;
  const engine::Ref<Pickup> pickup = pools->GetPooled(kDropPool, at, engine::Quaternion::identity());
  if (!pickup) return;
  pickup->value = amount;
  dropped += amount;
}

void DropScatter::Drop(Vector3 position) {
  if (!zone || dropped >= max_amount) return;
  Player* player = GameState::player.get();
  const float bonus = player != nullptr ? player->GetDropChance() : 0.0f;
  const float depth = DepthOf(position);
  int k = 1;
  if (depth > 0.5f) {
    k = FitAmount(depth > 0.7f ? 10 : 5);
    if (max_amount - dropped >= k) Place(position + Vector3::right() * 0.75f, k);
  }
  // Fitted again because the first pickup may have spent budget: with 12 left at depth 0.8, a 10
  // is placed, 2 remain, and this one shrinks to 1.
  const int m = FitAmount(k);
  if (max_amount - dropped < m) return;
  if (engine::Random::value() <= depth + bonus) Place(position - Vector3::right() * 0.5f, m);
}

}  // namespace game
