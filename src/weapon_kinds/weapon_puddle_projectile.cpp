/*
 * Takes a shot through two states, flying and landed, told apart by whether the puddle visual is
 * active. Launch sets the flying state and clears what an earlier flight left, OnImpact switches
 * to the puddle if the base impact kept the object active, and RestoreVisual then deals the
 * puddle's damage and gives the player the bonuses.
 */
#include "src/weapon_kinds/weapon_puddle_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/physics/rigidbody.h"
#include "src/core/game_state.h"
#include "src/core/ids.h"
#include "src/core/modifier_record.h"
#include "src/core/sound_player.h"
#include "src/run/run_modifiers.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/weapon_base.h"

namespace game {

namespace {

constexpr int kBonusSubKey = 5;
const ModifierRecord kPuddleBonuses[] = {ModifierRecord(kModHealingBonus, 10.0f, 0.0f, kBonusSubKey),
                                         ModifierRecord(kModMoveSpeed, 5.0f, 0.0f, kBonusSubKey)};

}  // namespace

const engine::FieldTable<WeaponPuddleProjectile> WeaponPuddleProjectile::fields{
    WeaponProjectile::fields,
    {{"flying_visual", &WeaponPuddleProjectile::flying_visual},
     {"puddle_visual", &WeaponPuddleProjectile::puddle_visual},
     {"life_span", &WeaponPuddleProjectile::life_span},
     {"landing_sound", &WeaponPuddleProjectile::landing_sound}}};
ENGINE_COMPONENT(WeaponPuddleProjectile);

// The visual itself is the landed flag, so a shot without a puddle_visual never burns anything or
// gives a bonus.
bool WeaponPuddleProjectile::Landed() const { return puddle_visual && puddle_visual->active_self(); }

void WeaponPuddleProjectile::Launch() {
  WeaponProjectile::Launch();
  // Set after the base launch, so that a positive life_span replaces the lifetime settled there.
  if (life_span > 0) lifetime = life_span;
  if (flying_visual) flying_visual->SetActive(true);
  if (puddle_visual) puddle_visual->SetActive(false);
  bonus_given = false;
}

void WeaponPuddleProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  WeaponProjectile::OnImpact(other, tag);
  if (!game_object()->active_self()) return;  // the impact ended the flight
  if (body) {
    // Without these two steps the puddle would slide on or sink away from where it struck.
    if (!body->is_kinematic()) body->set_velocity(engine::Vector3::zero());
    body->set_use_gravity(false);
  }
  if (flying_visual) flying_visual->SetActive(false);
  if (puddle_visual) puddle_visual->SetActive(true);
  if (GameState::sound_player) GameState::sound_player->PlaySound(landing_sound, 0, 0.5f);
}

void WeaponPuddleProjectile::RestoreVisual(float dt) {
  WeaponProjectile::RestoreVisual(dt);
  if (!Landed() || !owner) return;
  const engine::Vector3 at = transform()->position();
  // The damage is a rate: with a ComputeDamage of 20 and a dt of 0.05 this frame deals 1, which
  // adds up to 20 over a second.
  WeaponBase::DealAreaDamage(owner, nullptr, at, owner->ComputeDamage(0) * dt, kPuddleRadius, false, false, at,
                             AreaDamageCone{});
  const Player* player = GameState::player.get();
  if (player == nullptr || !player->body || engine::Vector3::Distance(player->body->position(), at) >= kPuddleRadius) {
    // Leaving the radius clears the flag, so stepping back in can give the bonuses again.
    bonus_given = false;
    return;
  }
  if (owner->level < level_passive::kMaxLevel || bonus_given) return;
  for (const ModifierRecord& record : kPuddleBonuses) {
    // A stat_key of 0 means no such record is active. A bonus still running is therefore neither
    // doubled nor extended.
    if (RunModifiers::FindModifierRecord(record).stat_key == 0) {
      RunModifiers::AddTimedModifier(TimedModifier(record, kBonusSeconds));
    }
  }
  // Set even when both bonuses were still running, so a player who stays inside gets no new ones
  // when they run out.
  bonus_given = true;
}

}  // namespace game
