#include "src/weapon_kinds/spiral_projectile.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<SpiralProjectile> SpiralProjectile::fields{WeaponProjectile::fields, {}};
ENGINE_COMPONENT(SpiralProjectile);

void SpiralProjectile::Launch() {
  WeaponProjectile::Launch();
  spiral_time = 0;
  spiral_distance = 0;
  shown_size = 0;
  const PlayerController* player = PlayerController::Current();
  const engine::Vector3 forward =
      player != nullptr && player->camera_transform ? player->camera_transform->forward() : transform()->forward();
  spiral_rotation = engine::Quaternion::FromToRotation(engine::Vector3::forward(), forward);
  spiral_origin = owner ? owner->GetMountPosition() : transform()->position();
}

void SpiralProjectile::RestoreVisual(float dt) {
  // The transform's handle is asked for now, to arrive while the ring's sine and cosine are worked
  // out: hundreds of spirals fly at once, and the handle table lies far from each of them.
  cached_transform.PrefetchSlot();
  ReturnHiddenVisual();
  const WeaponBase* weapon = owner.get();
  if (weapon == nullptr) return;
  spiral_time += dt;
  spiral_distance += dt * weapon->level_stats.speed_bonus;
  if (weapon->level >= level_passive::kMaxLevel) {
    const float g = std::min(kGrowSeconds, spiral_time) / kGrowSeconds;
    // Hundreds of spirals fly at once: a grown one does not even reach its visual (nothing else
    // scales it during a flight).
    const float size = 9 * g + 1;
    if (shown_size != size) {
      if (engine::Transform* v = visual.get()) {
        v->set_local_scale(engine::Vector3::one() * size);
        shown_size = size;
      }
    }
    damage_factor = std::min(1.0f, 2 * g) + 1;
  }
  engine::Transform* t = cached_transform.get();
  if (t == nullptr) t = transform().get();
  spiral_angle += dt * kTurnDegreesPerSecond;
  const float a = spiral_angle * 3.14159265f / 180.0f;
  const engine::Vector3 ring{std::cos(a) * spiral_time, std::sin(a) * spiral_time, spiral_distance};
  t->set_position(spiral_origin + spiral_rotation * ring);
}

}  // namespace game
