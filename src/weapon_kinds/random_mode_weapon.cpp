/*
 * Runs a mode clock that takes out the current mode's records, draws another mode and puts its
 * records in. ApplyMode does both halves and rebuilds the records through ModeRecords instead of
 * storing them, so a removal has to be given the mode and level of the matching addition.
 * applied_level remembers that level across level changes, and removed keeps OnDisable from
 * repeating a removal OnEquipLevel has made.
 */
#include "src/weapon_kinds/random_mode_weapon.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/hud/game_hud.h"
#include "src/hud/state_lamp.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/level_table.h"

namespace game {

const engine::FieldTable<RandomModeWeapon> RandomModeWeapon::fields{
    WeaponBase::fields,
    {{"mode_period", &RandomModeWeapon::mode_period},
     {"effect_anchor", &RandomModeWeapon::effect_anchor},
     {"mode_visuals", &RandomModeWeapon::mode_visuals}}};
ENGINE_COMPONENT(RandomModeWeapon);
[[maybe_unused]] static const bool kRandomModeWeaponRegistered =
    WeaponBase::RegisterWeaponKind<RandomModeWeapon>("RandomModeWeapon", {RandomModeWeapon::kTypeId});

namespace {

void Play(std::string_view name) {
  if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(name), 0, 1.0f);
}

ModifierRecord Flat(int key, float value) {
  ModifierRecord r;
  r.stat_key = key;
  r.flat_value = value;
  return r;
}

}  // namespace

// Mode2 shows the pattern: key 39 gets 15 at any level, while key 17 gets nothing at level 1, 10
// at level 2, 20 at level 3 and 50 at the top level, which is tested first.
std::array<ModifierRecord, 2> RandomModeWeapon::ModeRecords(WeaponMode mode, int level) {
  const bool top = level >= level_passive::kMaxLevel;
  switch (mode) {
    case WeaponMode::Mode1:
      return {Flat(23, 25.0f), level >= 2 ? Flat(13, top ? 25.0f : 10.0f) : ModifierRecord{}};
    case WeaponMode::Mode2:
      return {Flat(39, 15.0f), level >= 2 ? Flat(17, top ? 50.0f : level == 3 ? 20.0f : 10.0f) : ModifierRecord{}};
    case WeaponMode::Mode3:
      return {Flat(73, 0.3f), level >= 3 ? Flat(86, top ? 50.0f : 20.0f) : ModifierRecord{}};
    case WeaponMode::Mode4:
      return {top ? Flat(129, 1.0f) : ModifierRecord{}, ModifierRecord{}};
    default:
      return {ModifierRecord{}, ModifierRecord{}};
  }
}

void RandomModeWeapon::Awake() {
  level_table::CheckSize(*game_object(), "RandomModeWeapon.mode_visuals", mode_visuals.size(), kModeCount);
}

void RandomModeWeapon::ApplyMode(int at_level, bool remove) {
  // Both entering and leaving mode 0 clear the clock, so its first shot comes a full second after
  // the mode begins; a level change during the mode restarts that second too.
  if (mode == WeaponMode::Shooting) shot_timer = 0.0f;
  const std::array<ModifierRecord, 2> records = ModeRecords(mode, at_level);
  if (mode == WeaponMode::Mode4 && at_level >= level_passive::kMaxLevel) {
    const Player* player = GameState::player.get();
    if (GameHud* hud = player != nullptr ? player->hud.get() : nullptr; hud != nullptr && hud->weaponStateLamp)
      hud->weaponStateLamp->SetOn(!remove);
  }
  bool built = false;
  for (const ModifierRecord& r : records) {
    if (r.stat_key == 0) continue;
    built = true;
    if (remove) {
      RunModifiers::RemoveModifier(r, false);
    } else {
      RunModifiers::AddModifier(r);
    }
  }
  // The effect marks records being granted: a removal, mode 0, or Mode4 below the top level spawns
  // none.
  if (built && !remove && effect_anchor)
    PooledSpawner::SpawnAt(std::string(kModeEffect), effect_anchor->position(), effect_anchor);
  const auto index = static_cast<size_t>(mode);
  if (index < mode_visuals.size() && mode_visuals[index]) mode_visuals[index]->SetActive(!remove);
}

void RandomModeWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  if (keep_stacks) {
    // The current mode's records follow the new level.
    ApplyMode(applied_level, true);
    ApplyMode(level, false);
  } else {
    mode = WeaponMode::Shooting;
    applied_level = 0;
    // A weapon object taken again from the model pool was removed in its last life.
    removed = false;
    Play(kStartSound);
  }
  // OnLevelApplied compares against this and returns early when the refresh has already moved the
  // records.
  applied_level = level;
}

bool RandomModeWeapon::OnLevelApplied(int new_level) {
  // The model refresh of a level change has already moved the records; an upgrade choice raises a
  // held weapon without one, and they follow the raise here.
  if (!level_initialised || applied_level == new_level) return false;
  ApplyMode(applied_level, true);
  ApplyMode(new_level, false);
  applied_level = new_level;
  return false;
}

void RandomModeWeapon::Tick(float dt) {
  mode_timer += dt;
  AddActiveTime(dt);
  if (mode_timer > mode_period) {
    // Subtracting keeps the overshoot: with a period of 10, a timer at 10.02 goes on from 0.02, so
    // changes don't drift.
    mode_timer -= mode_period;
    // ApplyMode reads mode, so the old records must go before the draw overwrites it. Drawing the
    // same mode again removes and re-adds its records.
    ApplyMode(level, true);
    mode = static_cast<WeaponMode>(engine::Random::Range(0, kModeCount));
    ApplyMode(level, false);
    Play(kModeSound);
  }
  if (mode == WeaponMode::Shooting) {
    shot_timer += dt;
    if (shot_timer >= 1.0f) {
      Shoot(false, 0.0f, false, false, 0.0f, true, 0, true, {});
      shot_timer -= 1.0f;
      Play(kShotSound);
    }
  }
  // This stands outside the mode test, so shots still queued when the mode changes are fired
  // during the next one.
  if (HasQueuedShots()) FireQueued(dt);
}

// Takes the records out, for all its name. The flag is set so that a following OnDisable doesn't
// remove them twice; a refresh that drops the stacks clears it.
void RandomModeWeapon::OnEquipLevel(int at_level) {
  removed = true;
  ApplyMode(at_level, true);
}

void RandomModeWeapon::OnDisable() {
  if (!removed) OnEquipLevel(level);
}

}  // namespace game
