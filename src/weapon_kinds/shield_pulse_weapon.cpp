/*
 * Turns a ready charge into a timed shield on the player. Tick tries to fire, runs the charge,
 * then counts the pulse down; Fire sets pulse_timer, and its expiry in Tick ends the attack and
 * starts the next charge. The flags ready and armed gate Fire together. The level passive is
 * separate and is held in its own record until the level is removed.
 */
#include "src/weapon_kinds/shield_pulse_weapon.h"

#include <string>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/level_table.h"

namespace game {

namespace {

constexpr const char* kPulseSound = "ShieldPulse";
constexpr float kPulseRange = 2.0f;
constexpr int kShieldUpgrade = 41;  // each count adds 1 % of the player's maximum health
constexpr int kDamageStat = 3;
constexpr int kShieldHeldCondition = 11;

}  // namespace

const engine::FieldTable<ShieldPulseWeapon> ShieldPulseWeapon::fields{
    RechargingWeapon::fields,
    {{"pulse_particles", &ShieldPulseWeapon::pulse_particles},
     {"pulse_durations", &ShieldPulseWeapon::pulse_durations}}};
const engine::MessageTable<ShieldPulseWeapon> ShieldPulseWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(ShieldPulseWeapon);
[[maybe_unused]] static const bool kShieldPulseWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ShieldPulseWeapon>("ShieldPulseWeapon", {37});

void ShieldPulseWeapon::Awake() {
  WeaponBase::Awake();
  // A table that is too short is dropped whole rather than used for the levels it does cover.
  // Longer tables pass.
  if (static_cast<int>(pulse_durations.size()) >= kLevelCount) return;
  engine::Debug::LogError("shield pulse '" + game_object()->name() + "': its pulse durations have " +
                          std::to_string(pulse_durations.size()) + " entries, not 5; its pulses last no time");
  pulse_durations.clear();
}

float ShieldPulseWeapon::GetPulseAmount() const {
  PlayerController* player = PlayerController::Current();
  const float health = player != nullptr ? player->GetMaxHealth() : 0.0f;
  const float damage = player != nullptr ? player->GetDamageMultiplier() : 0.0f;
  const int percent = static_cast<int>(RunModifiers::FindModifierRecord(ModifierRecord(kDamageStat, 0, 0)).percent_value);
  return static_cast<float>(UpgradeCount(kShieldUpgrade)) * 0.01f * health + static_cast<float>(percent / 2) + damage;
}

void ShieldPulseWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  // Cleared first, while ready stays set until the pulse ends, so another Fire during the pulse
  // does not add a second layer.
  armed = false;
  // Levels past the table keep the highest level's duration.
  const float duration = level_table::At(pulse_durations, level);
  if (PlayerController* player = PlayerController::Current()) player->AddShieldLayer(GetPulseAmount(), duration);
  SetAttack(true);
  pulse_timer = duration;
  if (pulse_particles) pulse_particles->Play();
  PlayKindSound(kPulseSound, 0, 1.0f);
}

void ShieldPulseWeapon::Tick(float dt) {
  TryAutoFire(kPulseRange, {}, 0.0f);
  CheckActivation();
  UpdateCharge();
  // At 0 no pulse is running. The lines after the countdown run once per pulse, in the frame where
  // the timer reaches 0 or less.
  if (pulse_timer <= 0.0f) return;
  pulse_timer -= dt;
  if (pulse_timer > 0.0f) return;
  pulse_timer = 0.0f;
  SetAttack(false);
  // The charge is given up only now, so the recharge time begins after the pulse and not with it.
  ready = false;
  OnChargeStarted();
  if (pulse_particles) pulse_particles->Stop();
}

bool ShieldPulseWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel || !GameState::IsVariantB()) return false;
  // The record is kept in passive so that OnLevelRemoved can take out the one that was added.
  passive = ModifierRecord(kDamageStat, 0.0f, 100.0f, 0, kShieldHeldCondition, 1.0f, 0);
  RunModifiers::AddModifier(passive);
  return false;
}

void ShieldPulseWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(passive); }

}  // namespace game
