/*
 * Alternates between a rest and an active phase, both timed in Tick. While rest_timer is above 0
 * only that timer runs; afterwards phase_time grows, shots leave at the fire rate and, at the
 * highest level, bonus shots follow bonus_timer. When the phase exceeds ActivePeriod, the cooldown
 * becomes the next rest.
 */
#include "src/weapon_kinds/burst_weapon.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/level_table.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

const engine::FieldTable<BurstWeapon> BurstWeapon::fields{WeaponBase::fields,
                                                          {{"active_periods", &BurstWeapon::active_periods},
                                                           {"bonus_shot_life", &BurstWeapon::bonus_shot_life}}};
ENGINE_COMPONENT(BurstWeapon);
[[maybe_unused]] static const bool kBurstWeaponRegistered =
    WeaponBase::RegisterWeaponKind<BurstWeapon>("BurstWeapon", {BurstWeapon::kTypeId});

namespace {
void Play(std::string_view name, float volume) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, volume);
}
}  // namespace

void BurstWeapon::Awake() { level_table::CheckSize(*game_object(), "BurstWeapon.active_periods", active_periods.size()); }

float BurstWeapon::ActivePeriod() const { return level_table::At(active_periods, level); }

void BurstWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  rest_timer = kFreshRest;
  bonus_timer = kBonusInterval;
  phase_time = 0.0f;
}

void BurstWeapon::InitProjectile(engine::Ref<WeaponProjectile> projectile) {
  WeaponBase::InitProjectile(projectile);
  // Must follow the framework's binding, which would otherwise have the last word on the lifetime.
  if (projectile && bonus_shot_life > 0.0f) projectile->lifetime = bonus_shot_life;
}

void BurstWeapon::Tick(float dt) {
  AddActiveTime(dt);
  if (rest_timer > 0.0f) {
    rest_timer -= dt;
    if (rest_timer <= 0.0f) bonus_timer = 0.0f;  // the next active phase opens with a bonus shot
  } else {
    phase_time += dt;
    if (phase_time > ActivePeriod()) {
      // Keeps the overshoot: with a period of 3, a phase_time of 3.02 starts the next phase at
      // 0.02.
      phase_time -= ActivePeriod();
      rest_timer = GetCooldown();
    } else {
      if (GetFireRate() > 0.0f) {
        shot_clock += dt;
        // Several shots can fall due in one tick: at rate 10, 0.25 s gathered gives two shots and
        // leaves 0.05. Time beyond the cap stays in the clock for later ticks.
        for (int shots = 0; shots < kMaxShotsPerTick; ++shots) {
          // Read again for each shot, and tested for zero before the division.
          const float rate = GetFireRate();
          if (rate <= 0.0f || shot_clock < 1.0f / rate) break;
          shot_clock -= 1.0f / rate;
          Shoot(false, 0.0f, false, false, 0.0f, true, 0, true, muzzle);
          Play(kShotSound, 1.0f);
        }
      }
      if (level >= level_passive::kMaxLevel) {
        bonus_timer -= dt;
        if (bonus_timer <= 0.0f) {
          ShootVariant(false, false, true, true);
          // After the opening shot at 0, the next ones come about 2 s and 4 s into the phase, if
          // it lasts that long.
          bonus_timer += kBonusInterval;
          Play(kBonusSound, 0.5f);
        }
      }
    }
  }
  FireQueued(dt);
}

}  // namespace game
