#include "src/weapon_kinds/spinning_visual_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

const engine::FieldTable<SpinningVisualWeapon> SpinningVisualWeapon::fields{
    WeaponBase::fields,
    {{"spinner", &SpinningVisualWeapon::spinner},
     {"spin_acceleration", &SpinningVisualWeapon::spin_acceleration},
     {"spin_drag", &SpinningVisualWeapon::spin_drag}}};
ENGINE_COMPONENT(SpinningVisualWeapon);

void SpinningVisualWeapon::Fire(bool /*automatic*/) { Shoot(false, 2.0f, false, false, 0, true, 0, false, {}); }

void SpinningVisualWeapon::Tick(float dt) {
  WeaponBase::Tick(dt);
  const float a = is_firing ? spin_acceleration : 0.0f;
  const float dv = (a - spin_drag * spin_velocity) * dt;
  spin_angle += spin_velocity * dt + 0.5f * dv * dt;
  spin_velocity += dv;
  if (spinner) spinner->set_local_rotation(engine::Quaternion::Euler(spin_angle, 90.0f, -90.0f));
}

bool SpinningVisualWeapon::OnLevelApplied(int level) {
  if (level < level_passive::kMaxLevel) return false;
  const PlayerController* player = PlayerController::Current();
  if (player == nullptr) return false;
  int at_top = 0;
  for (const auto& group : player->weapons) {
    for (const engine::Ref<WeaponBase>& w : group) {
      if (w && w->type_id == kOwnTypeId && w->level >= level_passive::kMaxLevel) ++at_top;
    }
  }
  // A second one at the top level would add the bonus twice.
  if (at_top != 1) return false;
  bonus_record = ModifierRecord(110, 0.0f, 35.0f);
  damage_record = ModifierRecord(111, ComputeDamage(0), 0.0f);
  RunModifiers::AddModifier(bonus_record);
  RunModifiers::AddModifier(damage_record);
  return false;
}

void SpinningVisualWeapon::OnLevelRemoved(int /*old_level*/) {
  level_passive::RemoveAndClear(bonus_record);
  level_passive::RemoveAndClear(damage_record);
}

}  // namespace game
