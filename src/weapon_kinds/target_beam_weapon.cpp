/*
 * A shot's outcome picks one of two paths: LaunchVisual shows and stretches the beam when an enemy
 * was struck, OnShotWithoutTarget hides it, and each swaps the loop and end sounds. The particles
 * run on particle_timer instead, which a striking shot refills and Tick drains. Tick also recounts
 * the area weapons, and the level calls add and remove the run effect under the key that
 * RefreshWeaponModel sets.
 */
#include "src/weapon_kinds/target_beam_weapon.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<TargetBeamWeapon> TargetBeamWeapon::fields{
    WeaponBase::fields,
    {{"beam", &TargetBeamWeapon::beam},
     {"area_visual", &TargetBeamWeapon::area_visual},
     {"beam_particles", &TargetBeamWeapon::beam_particles},
     {"level_effect", &TargetBeamWeapon::level_effect},
     {"loop_sound", &TargetBeamWeapon::loop_sound},
     {"end_sound", &TargetBeamWeapon::end_sound}}};
ENGINE_COMPONENT(TargetBeamWeapon);
[[maybe_unused]] static const bool kTargetBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<TargetBeamWeapon>("TargetBeamWeapon", {TargetBeamWeapon::kTypeId});

void TargetBeamWeapon::Fire(bool /*automatic*/) { Shoot(true, 0.0f, false, false, 0.0f, false, 0, false, {}); }

void TargetBeamWeapon::LaunchVisual(engine::Vector3 from, engine::Vector3 to, float /*radius*/, int /*index*/) {
  if (!beam) return;
  beam->game_object()->SetActive(true);
  if (beam_particles && !beam_particles->is_playing()) beam_particles->Play();
  // The frame stops the particles once this runs out: they go a moment after the last shot that
  // held a target (the frame runs after its shots, so without it they would stop at once).
  particle_timer = kParticleLinger;
  const engine::Vector3 scale = beam->local_scale();
  // Half the distance becomes the local z scale, so a target 8 units away gives 4; x and y keep
  // the beam's thickness.
  beam->set_local_scale({scale.x, scale.y, engine::Vector3::Distance(from, to) * 0.5f});
  beam->LookAt(to);
  if (!beam_sounds::IsPlaying(loop_sound)) beam_sounds::Play(loop_sound);
  beam_sounds::Stop(end_sound, false);
}

void TargetBeamWeapon::OnShotWithoutTarget() {
  // Only the beam goes out at once; the particles are left to the timer in Tick.
  if (beam) beam->game_object()->SetActive(false);
  beam_sounds::Stop(loop_sound, false);
  beam_sounds::Play(end_sound);
}

void TargetBeamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  int area_weapons = 0;
  if (const PlayerController* player = PlayerController::Current()) {
    for (size_t g = 0; g < player->weapons.size(); ++g) {
      // The smaller of the group's count and its vector's size bounds the loop, so a count above
      // the size cannot index past the end.
      const int held = std::min(player->group_count[g], static_cast<int>(player->weapons[g].size()));
      for (int i = 0; i < held; ++i) {
        const WeaponBase* w = player->weapons[g][static_cast<size_t>(i)].get();
        if (w != nullptr && w->type_id == kAreaWeaponId) ++area_weapons;
      }
    }
  }
  // Assigned, not added: the count is made anew each frame, so a weapon no longer held stops
  // counting, and without a player the bonus is 0.
  area_bonus = area_weapons;
  if (area_visual) {
    // Twice the area value, capped: 3 gives a scale of 6, while 5 and above stay at 10.
    const float s = std::min(kMaxAreaScale, GetAreaValue() * 2.0f);
    area_visual->set_local_scale({s, s, s});
  }
  if (particle_timer > 0) particle_timer -= dt;
  if (particle_timer <= 0 && beam_particles) beam_particles->Stop();
}

void TargetBeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) return;
  if (beam) beam->game_object()->SetActive(false);
  if (area_visual) {
    area_visual->SetParent({}, true);
    area_visual->game_object()->SetActive(false);
  }
  // The key has to be set before OnLevelApplied registers the effect, because OnLevelRemoved finds
  // the copy by this serial.
  if (level_effect) level_effect->weapon_key = serial;
  if (beam_particles) beam_particles->Stop();
}

bool TargetBeamWeapon::OnLevelApplied(int level) {
  if (level >= level_passive::kMaxLevel && level_effect) RunModifiers::RegisterOwner(level_effect.get());
  return false;
}

void TargetBeamWeapon::OnLevelRemoved(int old_level) {
  // The registry holds a copy of the scene's effect: this weapon's copy is the one with its key.
  if (old_level >= level_passive::kMaxLevel && level_effect) RunModifiers::RemoveOwnedCopy(*level_effect, serial);
}

}  // namespace game
