#include "src/weapon_kinds/charging_beam_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/beam_points.h"
#include "src/weapon_kinds/beam_sounds.h"

namespace game {

const engine::FieldTable<ChargingBeamWeapon> ChargingBeamWeapon::fields{
    WeaponBase::fields,
    {{"beams", &ChargingBeamWeapon::beams},
     {"charge_per_level", &ChargingBeamWeapon::charge_per_level},
     {"sound_a", &ChargingBeamWeapon::sound_a},
     {"sound_b", &ChargingBeamWeapon::sound_b}}};
ENGINE_COMPONENT(ChargingBeamWeapon);

void ChargingBeamWeapon::Fire(bool /*automatic*/) { Shoot(true, 0, false, false, 0, false, 0, true, {}); }

void ChargingBeamWeapon::LaunchVisual(engine::Vector3 from, engine::Vector3 to, float /*radius*/, int /*index*/) {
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
  if (reload_timer > 0 || ammo_marker - ammo <= 1) return;
  ammo_marker -= 1;
  const float charge =
      level >= 0 && level < static_cast<int>(charge_per_level.size()) ? charge_per_level[static_cast<size_t>(level)] : 0.0f;
  if (PlayerController* player = PlayerController::Current()) player->AddAbilityCharge(charge);
}

void ChargingBeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (!keep_stacks) ammo_marker = ammo;
}

void ChargingBeamWeapon::ResetAmmoMarker() { ammo_marker = static_cast<float>(GetAmount()); }

void ChargingBeamWeapon::ResetAmmoMarkerWithBonus() {
  if (PlayerController* player = PlayerController::Current()) player->AddAbilityCharge(kReloadChargeBonus);
  ResetAmmoMarker();
}

}  // namespace game
