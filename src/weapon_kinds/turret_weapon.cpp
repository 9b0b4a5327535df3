/*
 * Hands out a turret's deployment values, puts a fixed profile in place of its level stats at each
 * refresh, and drives a glow shared by its renderers. StartAbilityGlow only sets a request and a
 * timer. StepGlow, reached through ExtraHookB, counts the timer down and moves glow_level, and
 * SetGlowParameter writes that level to the material. The material is made in RefreshWeaponModel;
 * until one exists the timer still runs but the level does not rise.
 */
#include "src/weapon_kinds/turret_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

// The members are declared in WeaponLevelStats, so each pointer is cast to a TurretProfile member,
// the type this table holds.
const engine::FieldTable<TurretProfile> TurretProfile::fields{
    {"damage_bonus", static_cast<float TurretProfile::*>(&WeaponLevelStats::damage_bonus)},
    {"amount_bonus", static_cast<int TurretProfile::*>(&WeaponLevelStats::amount_bonus)},
    {"base_cooldown", static_cast<float TurretProfile::*>(&WeaponLevelStats::base_cooldown)},
    {"base_fire_rate", static_cast<float TurretProfile::*>(&WeaponLevelStats::base_fire_rate)},
    {"shots_per_direction", static_cast<float TurretProfile::*>(&WeaponLevelStats::shots_per_direction)},
    {"speed_bonus", static_cast<float TurretProfile::*>(&WeaponLevelStats::speed_bonus)},
    {"area_bonus", static_cast<float TurretProfile::*>(&WeaponLevelStats::area_bonus)},
    {"reach_bonus", static_cast<float TurretProfile::*>(&WeaponLevelStats::reach_bonus)},
    {"extra_value", static_cast<float TurretProfile::*>(&WeaponLevelStats::extra_value)}};

WeaponBase::DeploymentValues TurretWeapon::GetDeploymentValues() const {
  return {focus_point, turret_head, range_pair.x, range_pair.y};
}

void TurretWeapon::StartAbilityGlow(float seconds) {
  glowing = true;
  // A call during a glow starts the time afresh; the seconds left are not added.
  glow_timer = seconds;
}

void TurretWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  // Has to follow the base refresh, so that the profile has the last word over the level stats.
  level_stats = profile;
  // glow_level is kept, so a glow cut off here fades from where it stood.
  glowing = false;
  if (glow_particles) glow_particles->Stop();
  if (glow_renderers.empty() || !glow_renderers[0]) return;
  engine::Ref<engine::Material> source = glow_renderers[0]->material();
  if (!source) return;
  // One copy for all the renderers: the glow is set once a frame for the whole weapon.
  glow_material = engine::NewMaterialCopy(*source);
  // The fresh copy needs the level at once, because StepGlow writes it only while the level is
  // moving.
  SetGlowParameter();
  for (const engine::Ref<engine::Renderer>& renderer : glow_renderers) {
    if (renderer) renderer->set_material(glow_material);
  }
}

void TurretWeapon::ExtraHookB(float dt) { StepGlow(dt); }

void TurretWeapon::StepGlow(float dt) {
  if (glow_timer > 0) {
    glow_timer -= dt;
    if (glow_timer <= 0) glowing = false;
  }
  // The level rises by 1 a second, so from 0 it takes about 0.35 s to the top. The last step may
  // pass it: 0.34 with a dt of 0.02 gives 0.36, and the next frame leaves it there.
  if (glow_material && glowing && glow_level < kGlowTop) {
    if (glow_particles && !glow_particles->is_playing()) glow_particles->Play();
    glow_level += dt;
    SetGlowParameter();
  } else if (glow_material && !glowing && glow_level > 0) {
    glow_level -= dt;
    SetGlowParameter();
    // The particles stop on the first fading frame, not when the level reaches 0.
    if (glow_particles && glow_particles->is_playing()) glow_particles->Stop();
  }
  if (glow_level < 0) glow_level = 0;
}

void TurretWeapon::SetGlowParameter() {
  if (glow_material) glow_material->SetFloat(kGlowProperty, glow_level);
}

const engine::FieldTable<TurretWeapon> TurretWeapon::fields{WeaponBase::fields,
                                                            {{"focus_point", &TurretWeapon::focus_point},
                                                             {"turret_head", &TurretWeapon::turret_head},
                                                             {"range_pair", &TurretWeapon::range_pair},
                                                             {"profile", &TurretWeapon::profile},
                                                             {"glow_renderers", &TurretWeapon::glow_renderers},
                                                             {"glow_particles", &TurretWeapon::glow_particles},
                                                             {"fire_audio", &TurretWeapon::fire_audio}}};
ENGINE_COMPONENT(TurretWeapon);

}  // namespace game
