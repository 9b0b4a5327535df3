#include "src/arena/pickup.h"

#include "engine/core/component_registry.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "src/arena/pool_manager.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy_manager.h"
#include "src/hud/game_hud.h"
#include "src/hud/minimap_controller.h"
#include "src/player/player_controller.h"

namespace game {

using engine::Ref;
using engine::Vector3;

const engine::FieldTable<Pickup> Pickup::fields{
    {"kind", &Pickup::kind},
    {"amount", &Pickup::amount},
    {"option", &Pickup::option},
    {"fly_speed", &Pickup::fly_speed},
    {"fly_acceleration", &Pickup::fly_acceleration},
    {"absorb_speed", &Pickup::absorb_speed},
    {"collect_distance", &Pickup::collect_distance},
    {"inventory_key", &Pickup::inventory_key},
    {"power_kind", &Pickup::power_kind},
};
ENGINE_COMPONENT(Pickup);

void Pickup::Dismiss() {
  if ((kind == 4 || kind == 9) && minimap_target) {
    const PlayerController* player = GameState::player.get();
    if (player != nullptr && player->hud && player->hud->minimap) player->hud->minimap->RemoveTarget(minimap_target);
  }
  game_object()->SetActive(false);
}

void Pickup::UpdateMagnet() {
  absorbed = false;
  flying = false;
  magnet_pulled = false;
  fly_time = 0;
}

void Pickup::Collect(float dt) {
  auto pool = GameState::pool_manager;
  if (!pool || !game_object()->active_self()) return;
  Ref<Pickup> self(this);
  auto t = transform();
  if (absorbed) {
    const Vector3 next = Vector3::MoveTowards(t->position(), merge_target_position, absorb_speed * dt);
    t->set_position(next);
    if ((next - merge_target_position).sqr_magnitude() <= 1e-6f) pool->ReleasePickup(self);
    return;
  }
  auto player = GameState::player;
  if (!player) return;
  const Vector3 goal = player->transform()->position();
  const Vector3 d = goal - t->position();
  if (!flying) {
    const bool magnet = player->magnet_timer > 0 && IsExperienceKind(kind);
    const float r = PlayerController::GetPickupRadius();
    if (!magnet && d.sqr_magnitude() > r * r) return;
    flying = true;
    magnet_pulled = magnet;
    fly_time = 0;
  }
  fly_time += dt;
  const float step = (fly_speed + fly_acceleration * fly_time) * dt;
  if (d.magnitude() <= step + collect_distance) {
    t->set_position(goal);
    if (IsExperienceKind(kind)) {
      PlayerController::CollectExperience(player, static_cast<int>(amount), goal, 0);
    }
    pool->ReleasePickup(self);
    return;
  }
  t->set_position(t->position() + d.normalized() * step);
  if (magnet_pulled && IsExperienceKind(kind)) pool->pickup_in_flight = true;
}

int Pickup::PromotedKind(int kind, int loop_count) {
  if (kind == 0) return loop_count > 0 ? 6 : 3;
  if (kind == 3) return 6;
  return -1;
}

void Pickup::GetRewardAmount(Vector3 position) {
  auto pool = GameState::pool_manager;
  if (!pool) return;
  const EnemyManager* em = GameState::enemy_manager.get();
  const int next = PromotedKind(kind, em != nullptr ? em->loop_count : 0);
  if (next >= 0) pool->GetPooled(next, position, engine::Quaternion::identity());
  pool->ReleasePickup(Ref<Pickup>(this));
}

}  // namespace game
