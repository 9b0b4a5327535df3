/*
 * Two mechanisms run side by side. LaunchVisual shows and stretches the beams and starts the
 * sounds, and OnFiringStopped hides the beams again. Meanwhile ammo_marker follows the falling
 * ammo one whole round at a time, and Tick pays ability charge for each round it passes. The
 * reload hooks lift the marker back to a full magazine so that the next rounds are counted from
 * the top.
 */
#include "src/weapon_kinds/charging_beam_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/beam_points.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/level_table.h"

namespace game {

const engine::FieldTable<ChargingBeamWeapon> ChargingBeamWeapon::fields{
    WeaponBase::fields,
    {{"beams", &ChargingBeamWeapon::beams},
     {"charge_per_level", &ChargingBeamWeapon::charge_per_level},
     {"run_effect", &ChargingBeamWeapon::run_effect},
     {"sound_a", &ChargingBeamWeapon::sound_a},
     {"sound_b", &ChargingBeamWeapon::sound_b}}};
ENGINE_COMPONENT(ChargingBeamWeapon);

void ChargingBeamWeapon::Awake() {
  level_table::CheckSize(*game_object(), "ChargingBeamWeapon.charge_per_level", charge_per_level.size());
}

void ChargingBeamWeapon::Fire(bool /*automatic*/) { Shoot(true, 0, false, false, 0, false, 0, true, {}); }

void ChargingBeamWeapon::LaunchVisual(engine::Vector3 from, engine::Vector3 to, float /*radius*/, int /*index*/) {
  // The flag makes the sounds start once per burst, although the beams are placed again on each
  // call; OnFiringStopped clears it.
  if (!effects_playing) {
    beam_sounds::Play(sound_a);
    beam_sounds::Play(sound_b);
    effects_playing = true;
  }
  for (const engine::Ref<engine::Transform>& beam : beams) {
    if (!beam) continue;
    if (!beam->game_object()->active_self()) beam->game_object()->SetActive(true);
    beam_points::Place(*beam, from, to);
  }
}

void ChargingBeamWeapon::OnFiringStopped() {
  beam_sounds::Stop(sound_a, true);
  effects_playing = false;
  for (const engine::Ref<engine::Transform>& beam : beams) {
    if (beam && beam->game_object()->active_self()) beam->game_object()->SetActive(false);
  }
}

void ChargingBeamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  // Ammo can be fractional. With the marker at 30, ammo at 29.4 pays nothing and 28.9 pays for one
  // round, leaving the marker at 29. A larger drop is paid off one round a frame, and nothing is
  // paid while reload_timer is above zero.
  if (reload_timer > 0 || ammo_marker - ammo <= 1) return;
  ammo_marker -= 1;
  // Levels past the table (a run's extra level-ups) keep its last entry.
  if (PlayerController* player = PlayerController::Current()) player->AddAbilityCharge(level_table::At(charge_per_level, level));
}

void ChargingBeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // With keep_stacks the marker stays, so a partly spent round is still counted.
  if (!keep_stacks) ammo_marker = ammo;
}

void ChargingBeamWeapon::ResetAmmoMarker() { ammo_marker = static_cast<float>(GetAmount()); }

void ChargingBeamWeapon::ResetAmmoMarkerWithBonus() {
  if (PlayerController* player = PlayerController::Current()) player->AddAbilityCharge(kReloadChargeBonus);
  ResetAmmoMarker();
}

void ChargingBeamWeapon::OnReloadFinished() {
  if (magazine_emptied) {
    ResetAmmoMarkerWithBonus();
  } else {
    ResetAmmoMarker();
  }
  // Cleared after use, so the bonus needs another reload that starts on an empty magazine.
  magazine_emptied = false;
}

void ChargingBeamWeapon::TryInstantReload() {
  WeaponBase::TryInstantReload();
  // Only a refill lifts the magazine above the marker, which otherwise follows it down.
  if (ammo > ammo_marker) ResetAmmoMarker();
}

bool ChargingBeamWeapon::OnLevelApplied(int new_level) {
  // Both paths return false. Lower levels, or a weapon with no effect set, register nothing.
  if (new_level < level_passive::kMaxLevel || !run_effect) return false;
  // The registry keeps a copy: the key finds this weapon's own again when the level goes.
  run_effect->weapon_key = serial;
  RunModifiers::RegisterOwner(run_effect.get());
  return false;
}

void ChargingBeamWeapon::OnLevelRemoved(int old_level) {
  // Only leaving the highest level withdraws the copy; the serial picks out this weapon's own
  // among equal effects.
  if (old_level >= level_passive::kMaxLevel && run_effect) RunModifiers::RemoveOwnedCopy(*run_effect, serial);
}

}  // namespace game
