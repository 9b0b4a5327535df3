/*
 * Turns an allied unit's animation events into damage. InvocationReferences holds the unit's
 * state, and every event checks there that the unit is attacking, so one that comes after the flag
 * is cleared does nothing. The sphere and direct attacks deal damage at once, while the launchers
 * store it on a pooled shot. AttackDamage works out the amount for all of them.
 */
#include "src/enemy_kinds/invocation_attacks.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/physics/rigidbody.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemy_kinds/allied_unit.h"
#include "src/player/player_controller.h"
#include "src/run/run_modifiers.h"
#include "src/weapons/area_damage.h"
#include "src/weapons/blast_damage.h"
#include "src/weapons/touch_damage.h"

namespace game {

using engine::Ref;
using engine::Vector3;

// target and attacking are run-time state and stay out of the table.
const engine::FieldTable<InvocationReferences> InvocationReferences::fields{
    {"rootObject", &InvocationReferences::rootObject}, {"body", &InvocationReferences::body},
    {"kind", &InvocationReferences::kind},             {"agent", &InvocationReferences::agent},
    {"animator", &InvocationReferences::animator},     {"muzzle", &InvocationReferences::muzzle},
    {"damage", &InvocationReferences::damage}};
ENGINE_COMPONENT(InvocationReferences);

const engine::FieldTable<InvocationAttacks> InvocationAttacks::fields{{"unit", &InvocationAttacks::unit}};
const engine::MessageTable<InvocationAttacks> InvocationAttacks::messages{
    {"AreaAttack", &InvocationAttacks::AreaAttack},
    {"StrikeTarget", &InvocationAttacks::StrikeTarget},
    {"LaunchProjectileA", &InvocationAttacks::LaunchProjectileA},
    {"LaunchProjectileB", &InvocationAttacks::LaunchProjectileB}};
ENGINE_COMPONENT(InvocationAttacks);

namespace {

Vector3 ShotTargetAnchor(const Enemy& e) { return e.effect_anchor ? e.effect_anchor->position() : e.transform()->position(); }

Vector3 MuzzleOf(const InvocationReferences& unit) {
  return unit.muzzle ? unit.muzzle->position() : unit.transform()->position();
}

}  // namespace

float InvocationAttacks::AttackDamage(float base, bool& critical) {
  float damage = AlliedUnit::GetUnitDamage(base);
  critical = false;
  PlayerController* player = PlayerController::Current();
  if (player == nullptr) return damage;
  bool rolled = false;
  const float k = player->RollCritical(nullptr, rolled);
  const float s = RunModifiers::GetModifiedStat(0.0f, kModAllyCriticalDamage, true);
  // Without the item the units never strike critically, whatever the roll.
  if (s > 0.0f) {
    // The bonus is taken from the full damage: with damage 10, s 0.5 and k 2 it adds 10, making
    // 20. The critical flag only reports the roll and scales nothing here.
    damage += s * k * damage;
    critical = rolled;
  }
  return damage;
}

void InvocationAttacks::AreaAttack() {
  // No target is needed, since the sphere lies around the muzzle.
  if (!unit || !unit->attacking) return;
  bool critical = false;
  const float damage = AttackDamage(unit->damage, critical);
  // The total must be read before the damage is dealt, as CountSince gets it as the starting
  // point.
  const double before = AlliedUnit::DealtSoFar();
  const Vector3 at = MuzzleOf(*unit);
  AreaDamage::DamageInSphere(at, kAreaRadius, {}, damage, false, false, false, nullptr, 0.0f, false, false, 0, at,
                             AreaDamageCone{}, critical);
  AlliedUnit::CountSince(before);
}

void InvocationAttacks::StrikeTarget() {
  if (!unit || !unit->attacking || !unit->target || !unit->target->main_hitbox) return;
  bool critical = false;
  // The summon stat is applied to the base here only; the other attacks pass unit->damage
  // unchanged.
  const float damage = AttackDamage(RunModifiers::GetModifiedStat(unit->damage, kModSummonDamage, true), critical);
  HitInfo hit;
  hit.damage = damage;
  hit.critical = critical;
  const double before = AlliedUnit::DealtSoFar();
  unit->target->main_hitbox->TakeHit(hit);
  AlliedUnit::CountSince(before);
}

void InvocationAttacks::LaunchProjectileA() { Launch(kProjectileA, false); }

void InvocationAttacks::LaunchProjectileB() { Launch(kProjectileB, true); }

void InvocationAttacks::Launch(std::string_view name, bool blast) {
  if (!unit || !unit->attacking || !unit->target) return;
  const Vector3 from = MuzzleOf(*unit);
  const Ref<engine::GameObject> shot = PooledSpawner::SpawnAt(std::string(name), from);
  if (!shot) return;
  const engine::Quaternion rotation = AimRotation(from, ShotTargetAnchor(*unit->target));
  shot->transform()->set_rotation(rotation);
  if (const Ref<engine::Rigidbody> body = shot->GetComponent<engine::Rigidbody>()) {
    // Turning the forward axis by the aim gives a unit direction, so the speed is 30 at any
    // distance to the target.
    body->set_velocity(rotation * Vector3{0, 0, 1} * kProjectileSpeed);
  }
  bool critical = false;
  const float damage = AttackDamage(unit->damage, critical);
  if (blast) {
    if (const Ref<BlastDamage> b = shot->GetComponent<BlastDamage>()) {
      b->damage = damage;
      // Written on every launch, false included, because a pooled shot may still hold the previous
      // launch's value.
      b->critical = critical;
    }
  } else if (const Ref<TouchDamage> t = shot->GetComponent<TouchDamage>()) {
    t->damage = damage;
    t->critical = critical;
    t->credit_allies = true;
  }
}

engine::Quaternion InvocationAttacks::AimRotation(Vector3 from, Vector3 to) {
  const Vector3 d = to - from;
  // The cross product only settles the roll; forward stays d. For d = (0, 0, 1) it gives the up
  // vector (0, 1, 0).
  return engine::Quaternion::LookRotation(d, Vector3::Cross(d, Vector3{1, 0, 0}));
}

}  // namespace game
