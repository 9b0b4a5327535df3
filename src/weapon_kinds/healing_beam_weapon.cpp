/*
 * Runs the turret's glow step, then heals the player while his body is near enough to the focus
 * point.
 */
#include "src/weapon_kinds/healing_beam_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"

namespace game {

const engine::FieldTable<HealingBeamWeapon> HealingBeamWeapon::fields{
    TurretWeapon::fields, {{"heal_per_second", &HealingBeamWeapon::heal_per_second}}};
ENGINE_COMPONENT(HealingBeamWeapon);

void HealingBeamWeapon::ExtraHookB(float dt) {
  StepGlow(dt);
  PlayerController* player = PlayerController::Current();
  if (player == nullptr || !player->body || !focus_point) return;
  // Strictly within the range: at its edge nothing.
  if (engine::Vector3::Distance(player->body->position(), focus_point->position()) >= range_pair.y) return;
  // Scaled by frame time before the modifier: 5 per second over 0.02 s asks for 0.1.
  player->Heal(RunModifiers::GetModifiedStat(heal_per_second * dt, kModHealZoneRate, true), false);
  // Starting it only when idle keeps the sound from restarting each frame.
  if (fire_audio && !fire_audio->is_playing()) fire_audio->Play();
}

}  // namespace game
