/*
 * Throws projectiles and counts in `in_flight` those that will bring a round back. PrepareLaunch
 * marks and counts the carrier; on its return the projectile lowers the count and calls
 * OnWeaponEvent, which ends the reload with the new ammo. The level hooks add and remove a
 * modifier outside variant B, while PickBonusTarget and FlightBonusFor serve the bonus that a
 * flight grants.
 */
#include "src/weapon_kinds/returning_throw_weapon.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/math/random.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/returning_throw_projectile.h"
#include "src/weapons/weapon_projectile.h"

namespace game {

const engine::FieldTable<ReturningThrowWeapon> ReturningThrowWeapon::fields{
    WeaponBase::fields,
    {{"hand_model", &ReturningThrowWeapon::hand_model},
     {"catch_particles", &ReturningThrowWeapon::catch_particles},
     {"ready_particles", &ReturningThrowWeapon::ready_particles},
     {"animator", &ReturningThrowWeapon::animator},
     {"catch_trigger", &ReturningThrowWeapon::catch_trigger},
     {"ready_trigger", &ReturningThrowWeapon::ready_trigger}}};
ENGINE_COMPONENT(ReturningThrowWeapon);
[[maybe_unused]] static const bool kReturningThrowWeaponRegistered =
    WeaponBase::RegisterWeaponKind<ReturningThrowWeapon>("ReturningThrowWeapon", {29});

void ReturningThrowWeapon::OnWeaponEvent(int rounds) {
  if (animator) animator->SetTrigger(catch_trigger);
  const float magazine = static_cast<float>(GetAmount());
  // With a magazine of 3, one round left and another carrier still out, a return gives 2; with
  // none out it gives 3.
  const float refill = in_flight == 0 ? magazine : std::min(ammo + static_cast<float>(rounds), magazine);
  // The reload ends with this many rounds: its sound stops, the catch sounds, the counter shows
  // them and a held fire input throws again.
  FinishReload(refill, false);
  if (PlayerController* player = PlayerController::Current()) player->ApplyWeaponMaterials();
}

void ReturningThrowWeapon::Fire(bool /*automatic*/) { Throw(false); }

void ReturningThrowWeapon::ExtraHookA() { Throw(true); }

void ReturningThrowWeapon::Throw(bool fanned) {
  if (ammo <= 0) return;
  ShootVariant(true, fanned, false, false);
}

void ReturningThrowWeapon::PrepareLaunch(WeaponProjectile& projectile, int index) {
  auto* thrown = dynamic_cast<ReturningThrowProjectile*>(&projectile);
  if (thrown == nullptr) return;
  const PlayerController* player = PlayerController::Current();
  // Only index 0 of a throw can carry, so a throw of three projectiles adds one to the count and
  // gives one return. While `ability_time_left` is above 0 a throw has no carrier.
  thrown->returns_ammo = index == 0 && !(player != nullptr && player->ability_time_left > 0);
  // Only carried throws are counted: one without a carrier never comes back to lower the count.
  if (thrown->returns_ammo) ++in_flight;
}

bool ReturningThrowWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel || GameState::IsVariantB()) return false;
  // Kept in a member because OnLevelRemoved must hand the same record to RemoveModifier.
  level_bonus = level_passive::Self(*this, 63, 0.0f, 100.0f);
  level_bonus.scale_condition_id = 3;
  level_bonus.scale_factor = 3.0f;
  RunModifiers::AddModifier(level_bonus);
  return false;
}

void ReturningThrowWeapon::OnLevelRemoved(int /*old_level*/) {
  // In variant B OnLevelApplied adds no record, so there is none to take back.
  if (GameState::IsVariantB()) return;
  RunModifiers::RemoveModifier(level_bonus, true);
  level_bonus = {};
}

void ReturningThrowWeapon::PlayCatchEffects() {
  for (const engine::Ref<engine::ParticleSystem>& p : catch_particles) {
    if (p) p->Play();
  }
}

void ReturningThrowWeapon::PlayReadyEffects() {
  for (const engine::Ref<engine::ParticleSystem>& p : ready_particles) {
    if (p) p->Play();
  }
  if (animator) animator->SetTrigger(ready_trigger);
}

ModifierRecord ReturningThrowWeapon::FlightBonusFor(const WeaponBase& weapon) {
  // The weapon's serial is part of the record, so the lookup in PickBonusTarget asks about this
  // weapon's own bonus.
  return ModifierRecord(3, 0.0f, 100.0f, 0, kFlightBonusCondition, static_cast<float>(weapon.serial));
}

engine::Ref<WeaponBase> ReturningThrowWeapon::PickBonusTarget() {
  bonus_candidates.clear();
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr) return {};
  for (const auto& group_weapons : player->weapons) {
    for (const engine::Ref<WeaponBase>& w : group_weapons) {
      // A `stat_key` of 0 from the lookup counts as no record found, which makes the weapon a
      // candidate.
      if (w && RunModifiers::FindModifierRecord(FlightBonusFor(*w)).stat_key == 0) bonus_candidates.push_back(w);
    }
  }
  engine::Ref<WeaponBase> chosen;
  // An empty list must skip the draw, as there would be no element to index; the result then stays
  // null.
  if (!bonus_candidates.empty()) {
    chosen = bonus_candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(bonus_candidates.size())))];
  }
  // Clearing drops the references to the weapons but keeps the reserved capacity for the next
  // draw.
  bonus_candidates.clear();
  return chosen;
}

}  // namespace game
