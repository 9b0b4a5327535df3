#include "src/weapon_kinds/spinning_visual_weapon.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "src/player/player_controller.h"
#include "src/weapon_kinds/level_passive.h"

namespace game {

namespace {

constexpr int kBonusStat = 110;
constexpr float kBonusPercent = 35.0f;
constexpr int kDamageStat = 111;

}  // namespace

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
  // The bonus goes to a weapon that reaches the top level alone there: with a second of the type
  // at that level neither gets it on a level change (it would count twice), and one holding it
  // that has its level set again gives it up. A raise past the top level changes no level row and
  // does not come here, so it keeps the bonus.
  int at_top = 0;
  for (const auto& group : player->weapons) {
    for (const engine::Ref<WeaponBase>& w : group) {
      if (w && w->type_id == kTypeId && w->level >= level_passive::kMaxLevel) ++at_top;
    }
  }
  if (at_top != 1) return false;
  bonus_record = ModifierRecord(kBonusStat, 0.0f, kBonusPercent);
  damage_record = ModifierRecord(kDamageStat, ComputeDamage(0), 0.0f);
  RunModifiers::AddModifier(bonus_record);
  RunModifiers::AddModifier(damage_record);
  return false;
}

void SpinningVisualWeapon::OnLevelRemoved(int /*old_level*/) {
  level_passive::RemoveAndClear(bonus_record);
  level_passive::RemoveAndClear(damage_record);
}

}  // namespace game
