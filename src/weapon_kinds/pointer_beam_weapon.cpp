/*
 * Traces a beam shot on each Fire call and turns a pointer along each ray that DrawShotVisual is
 * handed. effects_playing latches the sound and particles, so a run of Fire calls starts them
 * once, until OnFiringStopped releases the latch. Stopping leaves the pointers active; a refresh
 * that drops the stacks hides them.
 */
#include "src/weapon_kinds/pointer_beam_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/ray_instances.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<PointerBeamWeapon> PointerBeamWeapon::fields{
    WeaponBase::fields,
    {{"pointers", &PointerBeamWeapon::pointers},
     {"pointer_particles", &PointerBeamWeapon::pointer_particles},
     {"fire_sound", &PointerBeamWeapon::fire_sound}}};
ENGINE_COMPONENT(PointerBeamWeapon);
[[maybe_unused]] static const bool kPointerBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<PointerBeamWeapon>("PointerBeamWeapon", {36});

void PointerBeamWeapon::Fire(bool /*automatic*/) {
  if (!effects_playing) {
    effects_playing = true;
    // ray_instances::Show starts particles just for a pointer that was hidden, so pointers still
    // active from the last burst need this call to play again.
    SetParticlesPlaying(true);
    beam_sounds::Play(fire_sound);
  }
  Shoot(true, 0, false, false, 0, false, 0, false, {});
}

bool PointerBeamWeapon::DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color /*color*/, int /*count*/,
                                       int column) {
  ShowInstance(from, to, column);
  return true;
}

void PointerBeamWeapon::ShowInstance(engine::Vector3 from, engine::Vector3 to, int index) {
  ray_instances::Show(pointers, pointer_particles, from, to, index);
}

void PointerBeamWeapon::SetParticlesPlaying(bool on) {
  for (const engine::Ref<engine::ParticleSystem>& particles : pointer_particles) {
    if (!particles) continue;
    if (on) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

void PointerBeamWeapon::OnFiringStopped() {
  SetParticlesPlaying(false);
  effects_playing = false;
  beam_sounds::Stop(fire_sound, true);
}

void PointerBeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  for (const engine::Ref<engine::Transform>& pointer : pointers) {
    // Hiding a pointer also makes its next ray go through the first-showing path, which starts its
    // particles.
    if (pointer) pointer->game_object()->SetActive(false);
  }
}

bool PointerBeamWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // The record stays in level_bonus because OnLevelRemoved needs it to take the bonus out again.
  level_bonus = ModifierRecord(43, 2.5f, 0.0f, 0, 0, 0.0f, 0, 14, 1.0f);
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void PointerBeamWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(level_bonus); }

}  // namespace game
