/*
 * Fires through ShootVariant and, from the highest level on, runs a small per-frame state machine
 * that shows the player's alternate object while health is low. OnLevelApplied readies the clock
 * and makes this weapon the owner of that object's damage; Tick then shows, times and hides it,
 * with guard_armed allowing one guard per dip in health and guard_accumulator spacing them. The
 * player and the attachments are looked up anew on each use, so a missing one skips the guard
 * work.
 */
#include "src/weapon_kinds/low_health_guard_weapon.h"

#include <string>

#include "engine/core/component_registry.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/player/player_attachments.h"
#include "src/scene/player.h"
#include "src/scene/player_input_state.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/trigger_hit_zones.h"

namespace game {

const engine::FieldTable<LowHealthGuardWeapon> LowHealthGuardWeapon::fields{
    WeaponBase::fields,
    {{"health_threshold", &LowHealthGuardWeapon::health_threshold},
     {"guard_period", &LowHealthGuardWeapon::guard_period},
     {"guard_duration", &LowHealthGuardWeapon::guard_duration}}};
ENGINE_COMPONENT(LowHealthGuardWeapon);
[[maybe_unused]] static const bool kLowHealthGuardWeaponRegistered =
    WeaponBase::RegisterWeaponKind<LowHealthGuardWeapon>("LowHealthGuardWeapon", {LowHealthGuardWeapon::kTypeId});

PlayerAttachments* LowHealthGuardWeapon::Attachments() {
  Player* player = GameState::player.get();
  return player != nullptr ? player->attachments.get() : nullptr;
}

void LowHealthGuardWeapon::Fire(bool /*automatic*/) {
  const Player* player = GameState::player.get();
  const bool held = player != nullptr && player->input && player->input->fire_a_held;
  ShootVariant(true, held, false, false);
}

void LowHealthGuardWeapon::ExtraHookA() { ShootVariant(true, true, false, false); }

bool LowHealthGuardWeapon::OnLevelApplied(int new_level) {
  if (new_level < level_passive::kMaxLevel) return false;
  guard_accumulator = guard_period;  // the first low-health frame may show a guard at once
  guard_enabled = true;
  guard_armed = true;
  guard_timer = 0.0f;
  // The guard's zone deals its owner's damage: this weapon's.
  if (PlayerAttachments* attachments = Attachments(); attachments != nullptr && attachments->alt_damage_source)
    attachments->alt_damage_source->owner = engine::Ref<WeaponBase>(this);
  return false;
}

void LowHealthGuardWeapon::OnLevelRemoved(int /*old_level*/) {
  if (PlayerAttachments* attachments = Attachments()) attachments->SetAltObjectActive(false);
}

void LowHealthGuardWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  Player* player = GameState::player.get();
  PlayerAttachments* attachments = Attachments();
  if (player == nullptr || attachments == nullptr) return;
  // health_threshold is a percentage: at 30 and a maximum of 200 the threshold is 60. A health of
  // exactly 60 neither re-arms the guard nor shows it.
  const float threshold = player->GetMaxHealth() * health_threshold * 0.01f;
  const float health = player->health;
  if (!guard_armed && health > threshold) guard_armed = true;
  if (guard_enabled && health < threshold) {
    // The clock advances in low health, armed or not. Starting at 4 with a 4-second period, a
    // first step of 0.02 gives 4.02, which passes the strict test; subtracting the period keeps
    // the surplus of 0.02.
    guard_accumulator += dt;
    if (guard_accumulator > guard_period && guard_armed) {
      guard_accumulator -= guard_period;
      attachments->SetAltObjectActive(true);
      guard_timer = guard_duration;
      const engine::Ref<engine::Transform> body = player->body ? player->body : player->transform();
      PooledSpawner::SpawnAt(std::string(kGuardEffect), body->position(), body);
      if (SoundPlayer* sounds = GameState::sound_player.get()) sounds->PlaySound(std::string(kGuardSound), 0, 1.0f);
      guard_armed = false;
    }
    // A timer already at zero leaves here, so the object is hidden once when its time runs out,
    // not again on each later low-health frame.
    if (guard_timer <= 0.0f) return;
    guard_timer -= dt;
    if (guard_timer > 0.0f) return;
  }
  // Below the highest level, at or above the threshold, or once the guard's time is up.
  attachments->SetAltObjectActive(false);
}

}  // namespace game
