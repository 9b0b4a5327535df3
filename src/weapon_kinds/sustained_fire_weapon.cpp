#include "src/weapon_kinds/sustained_fire_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/time.h"

namespace game {

void SustainedFireWeapon::ExtraHookA() {
  float rate = GetFireRate();
  if (rate <= 0) return;
  fire_accumulator += engine::Time::delta_time();
  // The rate is read again before each shot; a rate that drops to 0 or a runaway one stops the frame.
  for (int shots = 0; rate > 0 && fire_accumulator >= 1.0f / rate && shots < kMaxShotsPerTick; ++shots) {
    fire_accumulator -= 1.0f / rate;
    Shoot(false, 0, false, false, 0, true, 0, true, muzzle);
    if (fire_audio) fire_audio->Play();
    rate = GetFireRate();
  }
}

const engine::FieldTable<SustainedFireWeapon> SustainedFireWeapon::fields{TurretWeapon::fields, {}};
ENGINE_COMPONENT(SustainedFireWeapon);

}  // namespace game
