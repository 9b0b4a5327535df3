/*
 * Shoots on every Fire call while showing the whole stretch of fire as one running beam. The
 * playing flag lets only the first call start the particles and the loop sound; OnFiringStopped
 * leaves a request that the next Tick carries out, after which Fire can start them again. Each ray
 * drawn turns the beam's parent, and at the highest level Tick also launches the salvo on its own
 * clock.
 */
#include "src/weapon_kinds/beam_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<BeamWeapon> BeamWeapon::fields{WeaponBase::fields,
                                                        {{"beam", &BeamWeapon::beam},
                                                         {"marker_time", &BeamWeapon::marker_time},
                                                         {"marker_value", &BeamWeapon::marker_value},
                                                         {"salvo_interval", &BeamWeapon::salvo_interval},
                                                         {"loop_sound", &BeamWeapon::loop_sound}}};
ENGINE_COMPONENT(BeamWeapon);
[[maybe_unused]] static const bool kBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<BeamWeapon>("BeamWeapon", {BeamWeapon::kTypeId});

void BeamWeapon::Fire(bool /*automatic*/) {
  Shoot(true, 0, false, false, 0, false, 0, false, {});
  // Restarting the effect and the loop on each shot would break up the continuous beam.
  if (playing) return;
  playing = true;
  if (beam) beam->Play();
  beam_sounds::Play(loop_sound);
}

bool BeamWeapon::DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color /*color*/, int /*count*/,
                                int /*column*/) {
  AlignToParent(from, to);
  return true;
}

void BeamWeapon::AlignToParent(engine::Vector3 from, engine::Vector3 to) {
  if (!beam) return;
  if (engine::Ref<engine::Transform> parent = beam->transform()->parent()) parent->set_forward((to - from).normalized());
}

void BeamWeapon::OnFiringStopped() {
  stop_requested = true;
  beam_sounds::Stop(loop_sound, false);
}

void BeamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  if (stop_requested) {
    // Clearing playing here lets the next Fire start the beam and its sound again.
    stop_requested = playing = false;
    if (beam) beam->Stop();
    beam_sounds::Stop(loop_sound, true);
  }
  if (level < level_passive::kMaxLevel) return;
  // The salvo clock runs whether the weapon fires or not.
  salvo_timer -= dt;
  if (salvo_timer > 0) return;
  // The overshoot is carried on: with an interval of 5, a timer at -0.02 becomes 4.98. The
  // interval must be above 0, or a salvo goes out every tick.
  salvo_timer += salvo_interval;
  ShootVariant(true, false, true, false);
}

void BeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  salvo_timer = kFirstSalvoDelay;
  if (keep_stacks) return;
  playing = false;
  if (beam) beam->Stop();
}

}  // namespace game
