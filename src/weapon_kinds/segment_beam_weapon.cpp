/*
 * Draws a continuous shot by moving a fixed set of beam objects instead of spawning new ones. Fire
 * starts the looped sounds once and shoots; the shot reports its segments through DrawShotVisual,
 * which hands them to PlaceInstance. OnFiringStopped ends the sounds and hides the beams, at once
 * or later from Tick. Apart from that, the level passive is prepared in OnLevelApplied, switched
 * on by OnReloadStarted and run by Tick.
 */
#include "src/weapon_kinds/segment_beam_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/game_state.h"
#include "src/weapon_kinds/beam_points.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<SegmentBeamWeapon> SegmentBeamWeapon::fields{
    WeaponBase::fields,
    {{"beams", &SegmentBeamWeapon::beams},
     {"hide_delay", &SegmentBeamWeapon::hide_delay},
     {"sound_a", &SegmentBeamWeapon::sound_a},
     {"sound_b", &SegmentBeamWeapon::sound_b},
     {"end_sound", &SegmentBeamWeapon::end_sound}}};
ENGINE_COMPONENT(SegmentBeamWeapon);
// The bool is there for its initializer, which registers the kind for type 24 during static
// initialisation.
[[maybe_unused]] static const bool kSegmentBeamWeaponRegistered =
    WeaponBase::RegisterWeaponKind<SegmentBeamWeapon>("SegmentBeamWeapon", {24});

void SegmentBeamWeapon::Fire(bool /*automatic*/) {
  // Fire may run many times in one burst. The flag lets the start sounds play on the first call
  // only, until OnFiringStopped clears it.
  if (!sounds_started) {
    beam_sounds::Play(sound_a);
    beam_sounds::Play(sound_b);
    beam_sounds::Stop(end_sound, false);
    sounds_started = true;
  }
  Shoot(true, 0, false, false, 0, false, 0, false, {});
}

bool SegmentBeamWeapon::DrawShotVisual(engine::Vector3 from, engine::Vector3 to, engine::Color color, int count,
                                       int /*column*/) {
  PlaceInstance(from, to, color, count);
  return true;
}

void SegmentBeamWeapon::PlaceInstance(engine::Vector3 from, engine::Vector3 to, engine::Color /*color*/, int index) {
  // A segment drawn after firing stops or during a reload would switch a hidden beam on again.
  if (!is_firing || reload_timer > 0) return;
  // Links beyond the beam list are not drawn: with three beams, indices 0 to 2 show and index 3 is
  // ignored.
  if (index < 0 || static_cast<size_t>(index) >= beams.size() || !beams[static_cast<size_t>(index)]) return;
  engine::Transform& beam = *beams[static_cast<size_t>(index)];
  if (!beam.game_object()->active_self()) beam.game_object()->SetActive(true);
  beam_points::Place(beam, from, to);
}

void SegmentBeamWeapon::OnFiringStopped() {
  beam_sounds::Stop(sound_a, true);
  beam_sounds::Stop(sound_b, false);
  beam_sounds::Play(end_sound);
  sounds_started = false;
  // With the fire-input option the beams linger a moment, so a quick release does not flicker.
  if (GameState::manual_fire) {
    hide_pending = true;
  } else {
    HideBeams();
  }
}

void SegmentBeamWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  if (timed_bonus_active) TickTimedModifier(*this, timed_bonus, timed_bonus_active, 1);
  if (!hide_pending) return;
  hide_elapsed += dt;
  // With the default delay of 0.15 and frames of 0.1 s, the first frame reaches 0.1 and keeps the
  // beams, the second reaches 0.2 and hides them.
  if (hide_elapsed > hide_delay) {
    HideBeams();
    hide_pending = false;
    hide_elapsed = 0;
  }
}

void SegmentBeamWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  for (const engine::Ref<engine::Transform>& beam : beams) {
    if (beam) beam->set_local_position(engine::Vector3::zero());
  }
}

// Only prepares the record; nothing is added to the run's modifiers until a reload starts.
bool SegmentBeamWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  // For every weapon of its group (condition 1); in force only while a reload runs.
  timed_bonus = TimedModifier(ModifierRecord(102, level_stats.damage_bonus, 0.0f, 0, 1, static_cast<float>(group)), 0);
  return false;
}

void SegmentBeamWeapon::OnLevelRemoved(int /*old_level*/) {
  // The record must be taken out before it is cleared, since the removal needs its values.
  if (timed_bonus_active) RunModifiers::RemoveModifier(timed_bonus.record, true);
  timed_bonus = {};
  timed_bonus_active = false;
}

void SegmentBeamWeapon::OnReloadStarted() {
  // A stat key of 0 marks an empty record, as below the highest level. The active flag stops a
  // second copy from being added while the first still runs.
  if (timed_bonus.record.stat_key == 0 || timed_bonus_active) return;
  RunModifiers::AddModifier(timed_bonus.record);
  timed_bonus_active = true;
  timed_bonus.duration = timed_bonus.elapsed = GetCooldown();
}

void SegmentBeamWeapon::HideBeams() {
  for (const engine::Ref<engine::Transform>& beam : beams) {
    if (beam) beam->game_object()->SetActive(false);
  }
}

}  // namespace game
