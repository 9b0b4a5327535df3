/*
 * Reaching the highest level only fills bonus_record; OnKill later turns it into a timed run
 * modifier when this weapon makes a kill close to the player. Losing a level empties the record,
 * which shuts OnKill off.
 */
#include "src/weapon_kinds/close_hit_buff_weapon.h"

#include "engine/core/component_registry.h"
#include "src/enemies/enemy.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<CloseHitBuffWeapon> CloseHitBuffWeapon::fields{WeaponBase::fields, {}};
ENGINE_COMPONENT(CloseHitBuffWeapon);

void CloseHitBuffWeapon::Fire(bool /*automatic*/) { ShootVariant(true, false, false, false); }

bool CloseHitBuffWeapon::OnLevelApplied(int level) {
  // Prepared only: a close kill puts it in force for a while.
  if (level >= level_passive::kMaxLevel) bonus_record = ModifierRecord(37, 10.0f, 0.0f, 1);
  return false;
}

void CloseHitBuffWeapon::OnLevelRemoved(int /*old_level*/) { bonus_record = {}; }

void CloseHitBuffWeapon::OnKill(engine::Ref<WeaponBase> killing_weapon, engine::Ref<Enemy> killed) {
  // A stat_key of 0 marks the empty record.
  if (level < level_passive::kMaxLevel || bonus_record.stat_key == 0 || killing_weapon.get() != this || !killed) return;
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr || !player->body) return;
  const engine::Vector3 d = killed->transform()->position() - player->body->position();
  // Compared as squares, against 36: a kill 4 units off on both x and z gives 32 and counts, while
  // one exactly 6 away does not.
  if (d.sqr_magnitude() >= kCloseDistance * kCloseDistance) return;
  // A kill while the bonus is in force neither stacks nor prolongs it.
  if (RunModifiers::FindModifierRecord(bonus_record).stat_key != 0) return;
  RunModifiers::AddTimedModifier(TimedModifier(bonus_record, kBuffSeconds));
}

}  // namespace game
