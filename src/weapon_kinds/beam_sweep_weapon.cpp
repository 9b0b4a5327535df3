/*
 * Spends a ready charge on a beam that keeps shooting for a while. Fire uses up the charge, adds
 * beam time and shows the visual; Tick then turns the visual to the view and shoots once a frame.
 * Two clocks run side by side: beam_elapsed decides when the visual is hidden, beam_time_left how
 * long the shots, the particles and the attack state go on. Reaching the highest level registers
 * the run effect, and losing it removes the registered copy.
 */
#include "src/weapon_kinds/beam_sweep_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/render/particle_system.h"
#include "src/core/game_state.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr float kBeamSweepRange = 20.0f;
constexpr float kBeamReach = 200.0f;

// The point the view looks at, 200 m out.
engine::Vector3 ViewPoint() {
  const Player* player = GameState::player.get();
  // Without a player or camera the world origin serves as the aim point.
  if (player == nullptr || !player->camera_transform) return engine::Vector3::zero();
  const engine::Transform& cam = *player->camera_transform;
  return cam.position() + cam.forward() * kBeamReach;
}

}  // namespace

const engine::FieldTable<BeamSweepWeapon> BeamSweepWeapon::fields{
    RechargingWeapon::fields,
    {{"level_effect", &BeamSweepWeapon::level_effect},
     {"beam_particles", &BeamSweepWeapon::beam_particles},
     {"beam", &BeamSweepWeapon::beam},
     {"beam_origin", &BeamSweepWeapon::beam_origin}}};
const engine::MessageTable<BeamSweepWeapon> BeamSweepWeapon::messages{RechargingWeapon::messages, {}};
ENGINE_COMPONENT(BeamSweepWeapon);
[[maybe_unused]] static const bool kBeamSweepWeaponRegistered =
    WeaponBase::RegisterWeaponKind<BeamSweepWeapon>("BeamSweepWeapon", {57});

void BeamSweepWeapon::Fire(bool /*automatic*/) {
  if (!ready || !armed) return;
  if (beam && beam_origin) beam->set_position(beam_origin->position());
  // Cleared at once, so the same charge cannot fire again on the next frame.
  ready = false;
  SetSlotVisualActive(false);
  PlayFireSound();
  // Added, not set: a discharge with 0.4 s still left gives 1.9 s of shooting.
  beam_time_left += kBeamSeconds;
  const engine::Vector3 view_point = ViewPoint();
  if (beam_particles) {
    beam_particles->Play();
    beam_particles->transform()->LookAt(view_point);
  }
  SetAttack(true);
  if (beam) {
    beam->game_object()->SetActive(true);
    const Player* player = GameState::player.get();
    const engine::Vector3 cam = player != nullptr && player->camera_transform ? player->camera_transform->position()
                                                                              : engine::Vector3::zero();
    beam->set_local_scale({0.01f, 0.01f, 0.5f * (aim_offset - beam->position()).magnitude()});
    beam->LookAt(aim_offset + cam);
  }
  beam_on = true;
}

void BeamSweepWeapon::Tick(float dt) {
  AutoFire(kBeamSweepRange, {}, 90.0f);
  CheckActivation();
  UpdateCharge();
  if (beam_on) {
    beam_elapsed += dt;
    // Turned again on each frame, so the beam follows the view after the discharge.
    if (beam) beam->LookAt(ViewPoint());
  }
  if (beam_elapsed >= kBeamSeconds) {
    if (beam) beam->game_object()->SetActive(false);
    beam_elapsed = 0.0f;
    beam_on = false;
  }
  // Only while beam time is left: a weapon that never fired shoots nothing.
  if (beam_time_left > 0.0f) {
    beam_time_left -= dt;
    // One shot per tick, so the number of shots in a discharge depends on the frame rate.
    Shoot(true, 0.0f, false, false, 0.0f, false, 0, true, {});
    // Reached only in the tick that uses up the time, so the stop runs once per stretch of fire. A
    // small overshoot stays: from -0.01 the next discharge gets 1.49 s.
    if (beam_time_left <= 0.0f) {
      if (beam_particles) beam_particles->Stop();
      SetAttack(false);
    }
  }
}

void BeamSweepWeapon::RefreshWeaponModel(bool keep) {
  RechargingWeapon::RefreshWeaponModel(keep);
  if (beam_particles) beam_particles->Stop();
  if (beam) {
    beam->game_object()->SetActive(false);
    if (beam_origin) beam->set_position(beam_origin->position());
  }
  transform()->set_local_rotation(engine::Quaternion::Euler(-100.0f, 0.0f, 0.0f));
  needs_line_of_sight = true;
}

bool BeamSweepWeapon::OnLevelApplied(int new_level) {
  // Lower levels register nothing, and OnLevelRemoved tests the old level against the same limit,
  // so the two stay paired.
  if (new_level < level_passive::kMaxLevel || !level_effect) return false;
  // The registry keeps a copy: the key finds this weapon's own again when the level goes.
  level_effect->weapon_key = serial;
  RunModifiers::RegisterOwner(level_effect.get());
  return false;
}

void BeamSweepWeapon::OnLevelRemoved(int old_level) {
  if (old_level >= level_passive::kMaxLevel && level_effect) RunModifiers::RemoveOwnedCopy(*level_effect, serial);
}

}  // namespace game
