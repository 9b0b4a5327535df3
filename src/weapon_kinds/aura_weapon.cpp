/*
 * Drives an aura that is toggled by Fire and does its work in Tick. Tick handles automatic
 * switching, deals the damage, adds up used_time and, when the duration is spent, ends the aura
 * and takes its charge. Deactivate is the shared way out for a manual, automatic or timed end; it
 * leaves ready and used_time alone, so the caller decides whether the charge is lost.
 */
#include "src/weapon_kinds/aura_weapon.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/level_table.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

constexpr const char* kAuraLoopSound = "AuraLoop";
constexpr const char* kAuraReadySound = "AuraReady";
constexpr const char* kAuraEndSound = "AuraEnd";
constexpr const char* kAuraFillProperty = "_Fill";
constexpr float kAuraShieldShare = 0.1f;  // of the maximum health, at the highest level

// Levels past the table (a run's extra level-ups reach 5 and more) keep the highest level's entry.
float AtLevel(const std::vector<float>& table, int level) { return level_table::At(table, level); }

void PlayAuraSound(const char* name, int clip) {
  if (GameState::sound_player) GameState::sound_player->PlaySound(name, clip, 1.0f);
}

void StopAuraSound(const char* name) {
  if (GameState::sound_player) GameState::sound_player->StopSound(name);
}

}  // namespace

const engine::FieldTable<AuraWeapon> AuraWeapon::fields{
    RechargingWeapon::fields,
    {{"channel_durations", &AuraWeapon::channel_durations},
     {"drain_rates", &AuraWeapon::drain_rates},
     {"aura_materials", &AuraWeapon::aura_materials},
     {"aura_effect", &AuraWeapon::aura_effect}}};
const engine::MessageTable<AuraWeapon> AuraWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(AuraWeapon);
[[maybe_unused]] static const bool kAuraWeaponRegistered = WeaponBase::RegisterWeaponKind<AuraWeapon>("AuraWeapon", {35});

// Both tables are emptied even when only one is too short, so that no level works from half of its
// data; Fire turns down a duration of 0 or less.
void AuraWeapon::Awake() {
  WeaponBase::Awake();
  if (static_cast<int>(channel_durations.size()) >= kLevelCount && static_cast<int>(drain_rates.size()) >= kLevelCount)
    return;
  engine::Debug::LogError("aura '" + game_object()->name() + "': its level tables have " +
                          std::to_string(channel_durations.size()) + " and " + std::to_string(drain_rates.size()) +
                          " entries, not 5; it does not switch on");
  channel_durations.clear();
  drain_rates.clear();
}

void AuraWeapon::Start() {
  WeaponBase::Start();
  // May stay null without a collider; Tick then damages around the weapon's own position.
  center = hit_collider ? hit_collider->transform() : engine::Ref<engine::Transform>{};
  // Copies of its own, so that its fill shows on this weapon alone.
  for (engine::Ref<engine::Material>& material : aura_materials)
    if (material) material = engine::Object::Instantiate(material);
  // Has to follow the copying, so that the renderer draws the same materials WriteFill writes to.
  if (charge_renderer) charge_renderer->set_materials(aura_materials);
}

float AuraWeapon::Duration() const { return AtLevel(channel_durations, level); }
float AuraWeapon::DrainRate() const { return AtLevel(drain_rates, level); }

void AuraWeapon::WriteFill(float fill) {
  // Only entries 2 and 0 carry the fill; a short list or an empty entry is passed over.
  for (std::size_t i : {std::size_t{2}, std::size_t{0}})
    if (i < aura_materials.size() && aura_materials[i]) aura_materials[i]->SetFloat(kAuraFillProperty, fill);
}

void AuraWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  // The reach is read again after the base's refresh even when the rest is kept, so a running aura
  // goes on with the new radius.
  radius = HitReach();
  if (keep) return;
  WriteFill(0.0f);
  PlayAuraSound(kAuraEndSound, 0);
  PlayAuraSound(kAuraReadySound, 0);
  active = false;
  used_time = 0.0f;
}

// Puts the aura's own materials back after Tick covered them with the charging one.
void AuraWeapon::OnReady() {
  if (aura_materials.empty()) return;
  if (charge_renderer) charge_renderer->set_materials(aura_materials);
  PlayAuraSound(kAuraReadySound, 0);
}

void AuraWeapon::Fire(bool /*automatic*/) {
  // Switching off comes before the checks for charge, so a running aura can be stopped whatever
  // its state.
  if (active) {
    Deactivate();
    return;
  }
  if (!ready || !armed || Duration() <= 0.0f) return;
  Discharge(false, true);
  active = true;
  PlayAuraSound(kAuraLoopSound, 0);
}

// Any call ends the aura, whatever its arguments; there is no held fire here.
void AuraWeapon::SetFiring(bool /*keep_held*/, bool /*conditional*/) { Deactivate(); }

void AuraWeapon::Deactivate() {
  if (aura_effect && aura_effect->active_self()) aura_effect->SetActive(false);
  SetAttack(false);
  active = false;
  // Fire needs armed as well as ready, so this lets an aura that kept its charge be switched on
  // again.
  armed = true;
  PlayAuraSound(kAuraEndSound, 1);
  StopAuraSound(kAuraLoopSound);
}

void AuraWeapon::Tick(float dt) {
  // Automatic fire follows the enemies: it starts the aura when one is in range and ends it when
  // none is left. A radius of 0 leaves the aura to manual control.
  if (IsAutoFireEnabled() && radius > 0.0f) {
    const bool near = HasEnemyInRange(radius, center, 0.0f);
    if (near && !active) {
      if (reload_timer <= 0.0f) TryFire(true);
    } else if (!near && active) {
      Deactivate();
    }
  }
  CheckActivation();
  UpdateCharge();
  const float duration = Duration();
  if (active && duration > 0.0f) {
    // Cleared just before the damage call and read right after it; OnHitLanded sets it when a hit
    // lands in between.
    touching = false;
    // ComputeDamage is taken as damage per second: 30 with a frame of 0.02 seconds deals 0.6, so
    // the total does not depend on the frame rate.
    const engine::Vector3 at = center ? center->position() : transform()->position();
    WeaponBase::DealAreaDamage(engine::Ref<WeaponBase>(this), nullptr, at, ComputeDamage(0) * dt, radius, false, false,
                               at, AreaDamageCone{});
    if (aura_effect && aura_effect->active_self() != touching) aura_effect->SetActive(touching);
    used_time += dt;
    if (used_time >= duration) {
      ready = false;
      // Keeps the overshoot: with a duration of 3, a used time of 3.01 leaves 0.01, which drains
      // like any other rest.
      used_time -= duration;
      Deactivate();
      StopAuraSound(kAuraReadySound);
      PlayAuraSound(kAuraEndSound, 1);
      if (level >= level_passive::kMaxLevel)
        if (PlayerController* player = PlayerController::Current())
          player->AddShieldLayer(kAuraShieldShare * player->GetMaxHealth(), GetCooldown());
      if (charge_renderer) {
        // Fills as many slots as the renderer has, so its material count stays the same while it
        // charges.
        std::vector<engine::Ref<engine::Material>> slots = charge_renderer->shared_materials();
        for (engine::Ref<engine::Material>& slot : slots) slot = charging_material;
        charge_renderer->set_materials(slots);
      }
    }
    WriteFill(used_time / duration);
  } else if (used_time > 0.0f && duration > 0.0f) {
    // The rate is a share of the duration: 0.5 with a duration of 4 takes off 2 seconds of used
    // time per second, so a full bar empties in 2 seconds. The fill is worked out before the
    // subtraction, which keeps it above 0 even when used_time ends just below.
    const float fill = used_time / duration;
    used_time -= DrainRate() * duration * dt;
    WriteFill(fill);
  }
}

}  // namespace game
