/*
 * Runs a continuous beam: Fire starts the sounds once and shoots, LaunchVisual stretches one line
 * for each ray, and OnFiringStopped silences and hides it all. The sounds_started and fan_shown
 * flags carry state between frames so that sounds are not restarted and lines are not hidden again
 * on each call. Separately, OnLevelApplied prepares a timed damage bonus, OnReloadStarted puts it
 * in force and Tick counts it down.
 */
#include "src/weapon_kinds/laser_line_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/fire_input.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<LaserLineWeapon> LaserLineWeapon::fields{WeaponBase::fields,
                                                                  {{"lines", &LaserLineWeapon::lines},
                                                                   {"sound_a", &LaserLineWeapon::sound_a},
                                                                   {"sound_b", &LaserLineWeapon::sound_b},
                                                                   {"end_sound", &LaserLineWeapon::end_sound}}};
ENGINE_COMPONENT(LaserLineWeapon);
[[maybe_unused]] static const bool kLaserLineWeaponRegistered =
    WeaponBase::RegisterWeaponKind<LaserLineWeapon>("LaserLineWeapon", {4, 17});

void LaserLineWeapon::Fire(bool /*automatic*/) {
  // OnFiringStopped clears the flag, so the sounds start once for each stretch of firing. An end
  // sound still playing from the previous stretch is cut off.
  if (!sounds_started) {
    beam_sounds::Play(sound_a);
    beam_sounds::Play(sound_b);
    beam_sounds::Stop(end_sound, true);
    sounds_started = true;
  }
  if (!is_firing) return;
  if (fire_input::Held()) {
    Shoot(true, 0, false, true, 0, false, 0, false, {});
    fan_shown = true;
    return;
  }
  Shoot(true, 0, false, false, 0, false, 0, false, {});
  // A plain shot after a fanned one keeps only the first line.
  if (fan_shown) {
    fan_shown = false;
    HideLines(1);
  }
}

void LaserLineWeapon::LaunchVisual(engine::Vector3 /*from*/, engine::Vector3 to, float /*radius*/, int index) {
  // A ray with no line for its index, or an empty entry, is simply not drawn; an empty list
  // therefore shows no rays at all.
  if (index < 0 || static_cast<size_t>(index) >= lines.size() || !lines[static_cast<size_t>(index)]) return;
  engine::Transform& line = *lines[static_cast<size_t>(index)];
  line.game_object()->SetActive(true);
  const float distance = engine::Vector3::Distance(line.position(), to);
  // The line model is one unit long from its base: half the distance stretches it to the end.
  line.set_local_scale({kLineWidth, kLineWidth, distance * 0.5f});
  line.LookAt(to);
}

void LaserLineWeapon::OnFiringStopped() {
  beam_sounds::Stop(sound_a, true);
  beam_sounds::Stop(sound_b, true);
  beam_sounds::Play(end_sound);
  HideLines(0);
  sounds_started = false;
}

void LaserLineWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  if (timed_bonus_active) TickTimedModifier(*this, timed_bonus, timed_bonus_active, 1);
}

void LaserLineWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  HideLines(0);
}

bool LaserLineWeapon::OnLevelApplied(int level) {
  // Below the highest level the record stays empty, and OnReloadStarted recognises that by its
  // stat_key of 0.
  if (level < level_passive::kMaxLevel) return false;
  // Prepared only: a reload start puts it in force.
  timed_bonus = TimedModifier(level_passive::Self(*this, 3, 0.0f, 50.0f), kBonusSeconds);
  return false;
}

void LaserLineWeapon::OnLevelRemoved(int /*old_level*/) {
  RunModifiers::RemoveModifier(timed_bonus.record, true);
  // Emptying the record keeps later reload starts from bringing the bonus back until a level
  // prepares it again.
  timed_bonus = {};
  timed_bonus_active = false;
}

void LaserLineWeapon::OnReloadStarted() {
  // A reload started while the bonus is in force neither adds the record a second time nor extends
  // its time.
  if (timed_bonus.record.stat_key == 0 || timed_bonus_active) return;
  RunModifiers::AddModifier(timed_bonus.record);
  timed_bonus_active = true;
  // Despite its name, elapsed holds the time left: it starts at the full 3 s.
  timed_bonus.elapsed = timed_bonus.duration;
  OnFiringStopped();
}

// Passing 0 hides every line, passing 1 keeps the line of ray 0. Empty entries are skipped.
void LaserLineWeapon::HideLines(size_t first) {
  for (size_t i = first; i < lines.size(); ++i) {
    if (lines[i]) lines[i]->game_object()->SetActive(false);
  }
}

}  // namespace game
