/*
 * Shoots through the base's ShootVariant, the fire input choosing the variant for ordinary shots,
 * and holds one modifier on itself while at the highest level. OnLevelApplied and OnLevelRemoved
 * work as a pair on the passive record.
 */
#include "src/weapon_kinds/crit_damage_boost_weapon.h"

#include "engine/core/component_registry.h"
#include "src/core/game_state.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<CritDamageBoostWeapon> CritDamageBoostWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(CritDamageBoostWeapon);
[[maybe_unused]] static const bool kCritDamageBoostWeaponRegistered =
    WeaponBase::RegisterWeaponKind<CritDamageBoostWeapon>("CritDamageBoostWeapon", {13});

namespace {

// Without a current controller or its input, this counts as not held.
bool FireHeld() {
  const PlayerController* p = PlayerController::Current();
  return p != nullptr && p->input && p->input->fire_a_held;
}

}  // namespace

void CritDamageBoostWeapon::Fire(bool /*automatic*/) { ShootVariant(true, FireHeld(), false, false); }

// Passes true where Fire passes the input's state, so this shot does not depend on the player's
// hand.
void CritDamageBoostWeapon::ExtraHookA() { ShootVariant(true, true, false, false); }

bool CritDamageBoostWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  passive = level_passive::Self(*this, 23, 0.0f, 100.0f);
  RunModifiers::AddModifier(passive);
  return false;
}

// The stored record is what identifies the modifier to take back, so passive must not be changed
// in between.
void CritDamageBoostWeapon::OnLevelRemoved(int /*old_level*/) { level_passive::RemoveAndClear(passive); }

}  // namespace game
