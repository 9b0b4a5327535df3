/*
 * Uses the player's shield as ammunition. Tick counts down to the next grant, adds the layer, then
 * brings the counter in line with the shield that results; Fire spends from the same shield and
 * updates the number at once. Level values come through Entry, while OnLevelApplied and
 * OnLevelRemoved add and remove the same records, rebuilt by BuildRecord. The level table must
 * therefore stay unchanged while a level is in force.
 */
#include "src/weapon_kinds/shield_fed_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/game_manager.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_ammo_counter.h"

namespace game {

namespace {

constexpr int kThresholdCondition = 19;
constexpr int kTopEntry = 3;  // the record the top level adds besides its own

// The counter body's second slot shows the look.
void SetCounterLook(WeaponAmmoCounter& counter, const engine::Ref<engine::Material>& look) {
  if (!look) return;
  for (const engine::Ref<engine::Renderer>& r : {counter.body_renderer, counter.second_body_renderer}) {
    if (!r) continue;
    std::vector<engine::Ref<engine::Material>> materials = r->materials();
    // Slot 1 exists only with two or more materials. The list is edited as a local copy, so it has
    // to be set back on the renderer.
    if (materials.size() < 2) continue;
    materials[1] = look;
    r->set_materials(materials);
  }
}

}  // namespace

const engine::FieldTable<ShieldLevelEntry> ShieldLevelEntry::fields{
    {"shield_amount", &ShieldLevelEntry::shield_amount},
    {"shield_interval", &ShieldLevelEntry::shield_interval},
    {"threshold", &ShieldLevelEntry::threshold},
    {"percent", &ShieldLevelEntry::percent},
    {"interval_bonus", &ShieldLevelEntry::interval_bonus}};

const engine::FieldTable<ShieldFedWeapon> ShieldFedWeapon::fields{
    WeaponBase::fields,
    {{"level_table", &ShieldFedWeapon::level_table}, {"shot_sound", &ShieldFedWeapon::shot_sound}}};
ENGINE_COMPONENT(ShieldFedWeapon);

float ShieldFedWeapon::Shield() {
  const PlayerController* player = PlayerController::Current();
  return player != nullptr ? player->shield_current : 0.0f;
}

// Gives null for a negative index or an empty table, so callers check the result. With five
// entries, index 7 gives entry 4.
const ShieldLevelEntry* ShieldFedWeapon::Entry(int index) const {
  if (index < 0 || level_table.empty()) return nullptr;
  // The level-up screen raises a weapon past the table: such levels keep its last entry.
  return &level_table[std::min(static_cast<size_t>(index), level_table.size() - 1)];
}

// The comparison is GreaterOrEqual, so with a threshold of 50 the percent already counts at
// exactly 50.
ModifierRecord ShieldFedWeapon::BuildRecord(int index) const {
  const ShieldLevelEntry* e = Entry(index);
  if (e == nullptr) return {};
  return ModifierRecord(3, 0.0f, e->percent, 0, kThresholdCondition, e->threshold,
                        static_cast<int>(ConditionComparison::GreaterOrEqual));
}

void ShieldFedWeapon::Fire(bool /*automatic*/) {
  PlayerController* player = PlayerController::Current();
  // Any shield above 0 allows a shot, even a remainder of 0.5 that is less than the one point it
  // costs.
  if (player == nullptr || player->shield_current <= 0) return;
  Shoot(false, 2.0f, false, false, 0, true, 0, true, {});
  player->AbsorbWithShield(1.0f);
  if (counter) counter->SetCounterValue(static_cast<int>(player->shield_current), true);
  if (GameState::sound_player) GameState::sound_player->PlaySound(shot_sound, 0, 1.0f);
}

void ShieldFedWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return;
  shield_timer -= dt;
  if (shield_timer <= 0) {
    // The timer restarts from the full interval, dropping any overshoot. The layer's duration is
    // that same interval, so one grant follows as the last runs out. Without an entry the timer
    // stays at or below 0 and a grant comes as soon as an entry exists.
    if (const ShieldLevelEntry* e = Entry(level)) {
      player->AddShieldLayer(e->shield_amount, e->shield_interval);
      shield_timer = e->shield_interval;
    }
  }
  // Read after the grant, so a new layer shows on the counter in the same frame.
  const float shield = player->shield_current;
  const GameManager* manager = GameState::game_manager.get();
  if (counter && manager != nullptr) {
    // The materials are swapped only when the shield crosses 0, not every frame; shield_shown
    // remembers the side last shown.
    if (shield_shown && shield <= 0) {
      SetCounterLook(*counter, manager->counter_reload_material);
      shield_shown = false;
    } else if (!shield_shown && shield > 0) {
      SetCounterLook(*counter, manager->counter_material);
      shield_shown = true;
    }
  }
  if (!counter) return;
  if (counter->hundreds_drum) {
    engine::GameObject& drum = *counter->hundreds_drum->game_object();
    const bool show = shield >= kHundredsShown;
    if (drum.active_self() != show) drum.SetActive(show);
  }
  // The cast drops the fraction: a shield of 12.7 shows as 12.
  counter->SetCounterValue(static_cast<int>(shield), true);
}

void ShieldFedWeapon::RefreshWeaponModel(bool keep_stacks) {
  WeaponBase::RefreshWeaponModel(keep_stacks);
  shield_shown = Shield() > 0;
}

bool ShieldFedWeapon::OnLevelApplied(int level_set) {
  if (const ShieldLevelEntry* e = Entry(level_set); e != nullptr && e->threshold > 0) {
    RunModifiers::AddModifier(BuildRecord(level_set));
  }
  // Added on top of the level's own record, and without looking at the threshold of entry 3.
  if (level_set >= level_passive::kMaxLevel) RunModifiers::AddModifier(BuildRecord(kTopEntry));
  return false;
}

// Mirrors OnLevelApplied test for test, so that each record added for the old level is taken out
// again.
void ShieldFedWeapon::OnLevelRemoved(int old_level) {
  if (const ShieldLevelEntry* e = Entry(old_level); e != nullptr && e->threshold > 0) {
    RunModifiers::RemoveModifier(BuildRecord(old_level), false);
  }
  if (old_level >= level_passive::kMaxLevel) RunModifiers::RemoveModifier(BuildRecord(kTopEntry), false);
}

void ShieldFedWeapon::AddIntervalBonus() {
  // The timer counts down, so a positive bonus puts the next grant off and a negative one brings
  // it nearer.
  if (const ShieldLevelEntry* e = Entry(level)) shield_timer += e->interval_bonus;
}

}  // namespace game
