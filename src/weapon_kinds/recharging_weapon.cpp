/*
 * Drives a charge from cooldown to discharge. ChargeCycle tries auto fire, waits for the hand
 * switch to activate the weapon and counts the charge down; a finished charge sets ready and calls
 * OnReady. DischargeWhenReady needs both ready and armed, and Discharge can clear both, after
 * which OnChargeStarted arms the weapon again. charge_timer holds the seconds left and may carry
 * time over from one charge to the next.
 */
#include "src/weapon_kinds/recharging_weapon.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/core/ids.h"
#include "src/run/run_modifiers.h"
#include "src/scene/debug_switches.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/hand_indicator.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

bool RechargeModifierActive(int key) { return RunModifiers::FindActiveModifier(key).stat_key != 0; }

// The developer panel's rapid fire: every charge completes on the frame it starts, so the kind
// discharges as often as its attack lets it.
bool InstantChargeSwitch() {
  const DebugSwitches* switches = GameState::debug_switches;
  return switches != nullptr && switches->rapidFire;
}

}  // namespace

void RechargingWeapon::RefreshWeaponModel(bool keep) {
  if (!keep) {
    // A renderer with more than one slot wears a look of its own that the charge leaves alone.
    if (charge_renderer && charge_renderer->shared_materials().size() == 1) charge_renderer->set_material(ready_material);
    activated = false;
    // A fresh weapon holds a whole cooldown, but it doesn't run until CheckActivation has set
    // activated.
    charge_timer = GetCooldown();
    ready = false;
    // A strike's collider is live only while its attack holds it open.
    SetHitColliderEnabled(false);
  }
  SetSlotVisualActive(false);
  hand_switch = mount ? mount->GetComponent<HandIndicator>() : engine::Ref<HandIndicator>{};
  const engine::Ref<engine::SphereCollider> sphere = hit_collider.As<engine::SphereCollider>();
  hit_reach_ = sphere ? sphere->radius() : 0.0f;
  // From the slot visual down, these resets apply to a refresh that keeps the charge as well, so
  // it also re-arms a weapon whose attack had disarmed it.
  armed = true;
  instant_toggle = false;
}

// A one-time latch: the first sight of the hand switch being on grants a ready charge at once,
// without OnReady, and switching it off later doesn't deactivate the weapon.
void RechargingWeapon::CheckActivation() {
  if (activated || !hand_switch || !hand_switch->on) return;
  activated = true;
  ready = true;
  SetSlotVisualActive(true);
}

void RechargingWeapon::UpdateCharge() {
  if (ready || !activated) return;
  if (RechargeModifierActive(kModInstantRecharge)) {
    SetReady();
    // SetReady adds a cooldown to what is left, so without this reset the timer would grow with
    // each instant charge.
    charge_timer = GetCooldown();
    return;
  }
  if (!RechargeModifierActive(kModAlternateRecharge) || instant_toggle) {
    const float dt = engine::Time::delta_time();
    charge_timer -= dt;
    AddActiveTime(dt);
    if (charge_timer <= 0.0f || InstantChargeSwitch()) {
      // A charge cut short by rapid fire banks no cooldown: the next one is a whole cooldown long.
      if (charge_timer > 0.0f) charge_timer = 0.0f;
      SetReady();
      instant_toggle = false;
    }
    return;
  }
  // Every second charge under kModAlternateRecharge is instant; the one after it counts down.
  SetReady();
  // The set toggle sends the next charge through the countdown above, which clears it again when
  // it completes.
  instant_toggle = true;
  charge_timer = GetCooldown();
}

void RechargingWeapon::SetReady() {
  charge_timer += GetCooldown();
  ready = true;
  SetSlotVisualActive(true);
  OnReady();
}

// Takes seconds off the charge and carries the excess over: with a cooldown of 10 and 3 seconds
// left, 5 seconds give -2, so the weapon is ready and the timer stands at 8. Landing exactly on
// zero grants nothing here and is left to UpdateCharge.
void RechargingWeapon::OnWeaponEvent(int seconds) {
  charge_timer -= static_cast<float>(seconds);
  if (charge_timer >= 0.0f) return;
  charge_timer = GetCooldown() + charge_timer;
  ready = true;
  SetSlotVisualActive(true);
  OnReady();
  instant_toggle = false;
}

void RechargingWeapon::TryInstantReload() {
  // GetDurationValue serves as a probability: 0.25 succeeds about one time in four, 0 fails and 1
  // succeeds, since the draw stops at 0.9999. Success empties the timer, and UpdateCharge then
  // completes the charge.
  if (engine::Random::Range(0.0f, 0.9999f) < GetDurationValue()) charge_timer = 0.0f;
}

void RechargingWeapon::AutoFire(float range, engine::Ref<engine::Transform> target, float angle) {
  // Calls alternate: the first is skipped, the second tries to fire and resets the count.
  if (++auto_fire_calls <= 1) return;
  TryAutoFire(range, target, angle);
  auto_fire_calls = 0;
}

void RechargingWeapon::Discharge(bool clear_ready, bool disarm) {
  // Forgetting the last strike's hits lets the new one hit the same targets again.
  if (hit_zone) hit_zone->tracker.ClearHits();
  SetAttack(true);
  if (clear_ready) ready = false;
  SetSlotVisualActive(false);
  PlayFireSound();
  if (disarm) armed = false;
}

// Auto fire comes first, so it sees a charge completed here on a later call. Activation sets
// ready, which makes UpdateCharge return without counting in that same call.
void RechargingWeapon::ChargeCycle(float range) {
  AutoFire(range, {}, 90.0f);
  CheckActivation();
  UpdateCharge();
}

void RechargingWeapon::DischargeWhenReady() {
  if (ready && armed) Discharge(true, true);
}

void RechargingWeapon::OnReady() { ShowMaterial(ready_material); }

void RechargingWeapon::OnChargeStarted() {
  // A charge that is already complete keeps its ready look, but the weapon is armed either way.
  if (!ready) ShowMaterial(charging_material);
  armed = true;
}

engine::Quaternion RechargingWeapon::GetHandRotation() const {
  // Group 2 gets the angles as written; for other groups y and z are negated, which mirrors the
  // pose.
  const float s = group == 2 ? 1.0f : -1.0f;
  return engine::Quaternion::Euler(290.53f, 78.216f * s, 102.57f * s);
}

void RechargingWeapon::SetAttack(bool on) {
  if (animator) animator->SetBool(attack_parameter, on);
}

void RechargingWeapon::SetHitColliderEnabled(bool on) {
  if (hit_collider) hit_collider->set_enabled(on);
}

void RechargingWeapon::ShowMaterial(const engine::Ref<engine::Material>& material) {
  if (charge_renderer) charge_renderer->set_material(material);
}

// Clears the attack parameter as the collider goes live; closing the collider again is left to the
// caller.
void RechargingWeapon::OpenHitWindow() {
  SetAttack(false);
  SetHitColliderEnabled(true);
}

engine::Ref<engine::GameObject> RechargingWeapon::SpawnEffectUnderCamera(const std::string& name) const {
  if (!effect_point) return {};
  const Player* player = GameState::player.get();
  // Without a player the effect still appears at effect_point, just with no parent.
  return PooledSpawner::SpawnAt(name, effect_point->position(),
                                player != nullptr ? player->camera_transform : engine::Ref<engine::Transform>{}, 1.0f,
                                true);
}

void RechargingWeapon::PlayKindSound(const char* name, int clip, float volume) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, clip, volume);
}

const engine::FieldTable<RechargingWeapon> RechargingWeapon::fields{
    WeaponBase::fields,
    {{"charge_renderer", &RechargingWeapon::charge_renderer},
     {"ready_material", &RechargingWeapon::ready_material},
     {"charging_material", &RechargingWeapon::charging_material},
     {"animator", &RechargingWeapon::animator},
     {"hit_collider", &RechargingWeapon::hit_collider},
     {"effect_point", &RechargingWeapon::effect_point},
     {"attack_parameter", &RechargingWeapon::attack_parameter}}};

const engine::MessageTable<RechargingWeapon> RechargingWeapon::messages{
    {"ChargeStarted", &RechargingWeapon::ChargeStartedEntry}};

}  // namespace game
