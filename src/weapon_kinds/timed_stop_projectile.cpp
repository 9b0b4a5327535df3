/*
 * Restarts the travel clock after the framework's launch, so nothing of an earlier flight remains,
 * and sounds the end before the framework's stop.
 */
#include "src/weapon_kinds/timed_stop_projectile.h"

#include "engine/core/component_registry.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<TimedStopProjectile> TimedStopProjectile::fields{
    WeaponProjectile::fields, {{"end_sound", &TimedStopProjectile::end_sound}}};
ENGINE_COMPONENT(TimedStopProjectile);

void TimedStopProjectile::Launch() {
  WeaponProjectile::Launch();
  travel_elapsed = 0.0f;
  halted = false;
  // A reach_bonus of 6 gives a duration of 3; without an owner it is 0.
  travel_duration = owner ? 0.5f * owner->level_stats.reach_bonus : 0.0f;
}

void TimedStopProjectile::StopVisual() {
  beam_sounds::Play(end_sound);
  WeaponProjectile::StopVisual();
}

}  // namespace game
