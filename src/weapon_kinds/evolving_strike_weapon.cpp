/*
 * Lets a recharging strike fire itself and show its stack growth on a material copy of its own.
 * Tick runs the inherited firing and charge steps, then tests the stacks against one threshold,
 * while the hit window and its effect are driven by messages looked up by name. The counter stage
 * is both the number of lit stages and the index of the next one in the two arrays.
 */
#include "src/weapon_kinds/evolving_strike_weapon.h"

#include <array>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"

namespace game {

namespace {

constexpr const char* kEvolvingStrikeSound = "StrikeEvolveHit";
// The stack counts past which stages 1, 2 and 3 light, and the ready material's property of each.
constexpr std::array<int, EvolvingStrikeWeapon::kStageCount> kStageStacks{75, 200, 500};
constexpr std::array<const char*, EvolvingStrikeWeapon::kStageCount> kStageProperties{"_Stage1", "_Stage2",
                                                                                    "_Stage3"};

}  // namespace

const engine::FieldTable<EvolvingStrikeWeapon> EvolvingStrikeWeapon::fields{
    RechargingWeapon::fields,
    {{"stage_material", &EvolvingStrikeWeapon::stage_material}, {"effect_name", &EvolvingStrikeWeapon::effect_name}}};
const engine::MessageTable<EvolvingStrikeWeapon> EvolvingStrikeWeapon::messages{
    RechargingWeapon::messages,
    {{"EnableHitZone", &EvolvingStrikeWeapon::EnableHitZone},
     {"DisableHitZone", &EvolvingStrikeWeapon::DisableHitZone},
     {"HideEffect", &EvolvingStrikeWeapon::HideEffect}}};
ENGINE_COMPONENT(EvolvingStrikeWeapon);
[[maybe_unused]] static const bool kEvolvingStrikeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<EvolvingStrikeWeapon>("EvolvingStrikeWeapon", {43});

void EvolvingStrikeWeapon::Fire(bool /*automatic*/) { DischargeWhenReady(); }

void EvolvingStrikeWeapon::Tick(float /*dt*/) {
  AutoFire(HitReach(), {}, 90.0f);
  CheckActivation();
  UpdateCharge();
  CheckStage();
}

// The comparison is strict: 75 stacks light nothing, 76 light stage 1. A jump from 0 to 600 stacks
// takes three ticks, one stage each. The range test must come first, since at stage 3 the arrays
// have no further entry.
void EvolvingStrikeWeapon::CheckStage() {
  if (stage >= kStageCount || stack_count <= kStageStacks[static_cast<std::size_t>(stage)]) return;
  if (ready_material) ready_material->SetFloat(kStageProperties[static_cast<std::size_t>(stage)], 1.0f);
  ++stage;
}

void EvolvingStrikeWeapon::RefreshWeaponModel(bool keep) {
  if (!keep && stage_material) {
    // A copy of its own: the stages lit on this weapon show on no other.
    ready_material = engine::Object::Instantiate(stage_material);
    if (ready_material)
      for (const char* property : kStageProperties) ready_material->SetFloat(property, 0.0f);
    stage = 0;
  }
  RechargingWeapon::RefreshWeaponModel(keep);
  // Set after the base refresh, so this value holds whatever the base leaves there.
  needs_line_of_sight = true;
}

void EvolvingStrikeWeapon::EnableHitZone() {
  OpenHitWindow();
  PlayKindSound(kEvolvingStrikeSound, 1, 1.0f);
  spawned_effect = SpawnEffectUnderCamera(effect_name);
}

void EvolvingStrikeWeapon::DisableHitZone() { SetHitColliderEnabled(false); }

void EvolvingStrikeWeapon::HideEffect() {
  // The effect may be missing or already switched off when the message comes.
  if (spawned_effect && spawned_effect->active_in_hierarchy()) spawned_effect->SetActive(false);
}

}  // namespace game
