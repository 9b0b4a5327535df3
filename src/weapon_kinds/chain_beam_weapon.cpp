/*
 * Discharges a chain drawn from the weapon to its hit zone, with a glow that fades afterwards.
 * Fire spends the charge by clearing armed, and OnChargeStarted arms the weapon again, hides the
 * effect and withdraws the passive, so the highest level's modifier lasts from a discharge to the
 * next charge. The hits go through the hit zone, whose collider and list of struck targets are
 * driven by the named messages OpenWindow, ClearHits and CloseWindow. Tick places the chain and
 * eases the glow on each frame.
 */
#include "src/weapon_kinds/chain_beam_weapon.h"

#include "engine/animation/animator.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/hit_once_tracker.h"

namespace game {

namespace {

constexpr const char* kChainSound = "ChainBeamDischarge";
constexpr const char* kChainSoundBig = "ChainBeamDischargeBig";
constexpr const char* kChainLevelParameter = "Level";
constexpr float kChainBeamRange = 10.0f;
constexpr float kGlowRate = 0.02f;  // glow units per second
constexpr int kChainLinks = 4;
constexpr int kChainPassiveStat = 37;
constexpr float kChainPassiveFlat = 10.0f;
constexpr int kChainPassiveSubKey = 10;

}  // namespace

const engine::FieldTable<ChainBeamWeapon> ChainBeamWeapon::fields{
    RechargingWeapon::fields,
    {{"chain_root", &ChainBeamWeapon::chain_root},
     {"chain_effect", &ChainBeamWeapon::chain_effect},
     {"effect_parameter", &ChainBeamWeapon::effect_parameter}}};
const engine::MessageTable<ChainBeamWeapon> ChainBeamWeapon::messages{
    RechargingWeapon::messages,
    {{"OpenWindow", &ChainBeamWeapon::OpenWindow},
     {"ClearHits", &ChainBeamWeapon::ClearHits},
     {"CloseWindow", &ChainBeamWeapon::CloseWindow}}};
ENGINE_COMPONENT(ChainBeamWeapon);
[[maybe_unused]] static const bool kChainBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ChainBeamWeapon>("ChainBeamWeapon", {40});

ModifierRecord ChainBeamWeapon::BuildPassive() {
  // Adding and removing each build the record anew, so the values must stay the same between the
  // two or the removal would not match.
  return ModifierRecord(kChainPassiveStat, kChainPassiveFlat, 0.0f, kChainPassiveSubKey);
}

void ChainBeamWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  const bool top = level >= level_passive::kMaxLevel;
  PlayKindSound(top ? kChainSoundBig : kChainSound, 0, 1.0f);
  if (animator) animator->SetInteger(kChainLevelParameter, top ? 1 : 0);
  // Forgets the targets of the last discharge, so that this one can hit them again.
  ClearHits();
  SetAttack(true);
  SetSlotVisualActive(false);
  PlayFireSound();
  // Blocks a second discharge until OnChargeStarted; ready stays set until then.
  armed = false;
  ShowEffect(true);
  if (chain_effect) chain_effect->SetFloat(effect_property, 1.0f);
  effect_value = 1.0f;
  // The glow starts at 1 and falls by 0.02 a second, so 5 s take off 0.1 unless kGlowLow stops it
  // sooner.
  effect_target = kGlowLow;
  if (top) {
    passive_added = true;
    RunModifiers::AddModifier(BuildPassive());
  }
}

void ChainBeamWeapon::Tick(float dt) {
  AutoFire(kChainBeamRange, {}, 90.0f);
  CheckActivation();
  UpdateCharge();
  PlaceChain();
  EaseGlow(dt);
}

void ChainBeamWeapon::PlaceChain() {
  if (!chain_root || chain_root->child_count() < 1 || !hit_zone) return;
  const engine::Ref<engine::Transform> links = chain_root->GetChild(0);
  // All four links are needed, since they are fetched by index below.
  if (links->child_count() < kChainLinks) return;
  const engine::Vector3 from = transform()->position();
  const engine::Vector3 to = hit_zone->transform()->position();
  // A quarter of the way per step: over a distance of 8 the links sit at 0, 2, 4 and 8, and the
  // last stretch covers half the chain.
  const engine::Vector3 step = (to - from) / static_cast<float>(kChainLinks);
  links->GetChild(0)->set_position(from);
  links->GetChild(1)->set_position(from + step);
  links->GetChild(2)->set_position(from + step * 2.0f);
  links->GetChild(3)->set_position(to);
}

void ChainBeamWeapon::EaseGlow(float dt) {
  if (effect_value == effect_target) return;
  effect_value += effect_value > effect_target ? -kGlowRate * dt : kGlowRate * dt;
  // The clamp stops an overshoot exactly on the bound, which lets the equality test above end the
  // easing.
  effect_value = engine::Mathf::Clamp(effect_value, kGlowLow, 1.0f);
  if (chain_effect) chain_effect->SetFloat(effect_property, effect_value);
  if (effect_value == 1.0f && effect_target == 1.0f) ShowEffect(false);
}

void ChainBeamWeapon::ShowEffect(bool shown) {
  // Switches the object only on a real change, so repeated calls cost nothing more.
  if (chain_effect && chain_effect->game_object()->active_self() != shown) chain_effect->game_object()->SetActive(shown);
}

void ChainBeamWeapon::OnChargeStarted() {
  ready = false;
  ShowMaterial(charging_material);
  armed = true;
  ShowEffect(false);
  WithdrawPassive();
}

void ChainBeamWeapon::WithdrawPassive() {
  // The flag stays set: a later charge takes the record out again, which an absent record ignores.
  if (passive_added) RunModifiers::RemoveModifier(BuildPassive(), true);
}

void ChainBeamWeapon::RefreshWeaponModel(bool keep) {
  // Read before the framework's refresh and put back after it, so that with keep a spent charge
  // stays spent whatever that refresh does to the flag.
  const bool was_armed = keep ? armed : true;
  RechargingWeapon::RefreshWeaponModel(keep);
  // The id has to be looked up before the first SetFloat below, and Fire and EaseGlow use it from
  // then on.
  effect_property = engine::Shader::PropertyToID(effect_parameter);
  if (chain_effect) chain_effect->SetFloat(effect_property, 1.0f);
  effect_value = 1.0f;
  effect_target = 1.0f;
  if (keep) armed = was_armed;
  else SetHitColliderEnabled(false);
}

// Withdraws on the loss of any level, as the passive may still be in force from the last
// discharge.
void ChainBeamWeapon::OnLevelRemoved(int /*old_level*/) { WithdrawPassive(); }

void ChainBeamWeapon::OpenWindow() { OpenHitWindow(); }

void ChainBeamWeapon::ClearHits() {
  if (hit_zone) hit_zone->tracker.ClearHits();
}

void ChainBeamWeapon::CloseWindow() { SetHitColliderEnabled(false); }

}  // namespace game
