/*
 * Fires a shot from ExtraHookA and, when the shot is drawn, plays and points the particle stream.
 * The visual is found on first use if the scene left it unset, and a shot with nothing to point
 * still reports itself as drawn.
 */
#include "src/weapon_kinds/rapid_stream_weapon.h"

#include "engine/core/component_registry.h"

namespace game {

const engine::FieldTable<RapidStreamWeapon> RapidStreamWeapon::fields{
    SustainedFireWeapon::fields,
    {{"beam_visual", &RapidStreamWeapon::beam_visual}, {"stream_particles", &RapidStreamWeapon::stream_particles}}};
ENGINE_COMPONENT(RapidStreamWeapon);

void RapidStreamWeapon::ExtraHookA() { Shoot(true, 0, false, false, 1.0f, false, 0, true, muzzle); }

void RapidStreamWeapon::RefreshWeaponModel(bool keep_stacks) {
  SustainedFireWeapon::RefreshWeaponModel(keep_stacks);
  ApplyUpgrade(kDeploymentUpgrade);
}

bool RapidStreamWeapon::DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color /*color*/, int /*count*/,
                                       int /*column*/) {
  if (!beam_visual && stream_particles) beam_visual = stream_particles->transform();
  if (stream_particles) stream_particles->Play();
  if (fire_audio && !fire_audio->is_playing()) fire_audio->Play();
  if (!beam_visual) return true;
  const float radius = GetInputDeviceFactor();
  const engine::Transform* along = muzzle ? muzzle.get() : transform().get();
  // At a radius of 0.1 or less the stream follows the muzzle, or the weapon itself without one; at
  // 0.2 it follows the line from `from` to `to`.
  beam_visual->set_forward(radius > kAimedStreamRadius ? (to - from).normalized() : along->forward());
  return true;
}

}  // namespace game
