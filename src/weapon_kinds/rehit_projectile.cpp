/*
 * Remembers whom the chain struck in one flight; Launch empties the list, so strikes of an earlier
 * flight never raise the factor.
 */
#include "src/weapon_kinds/rehit_projectile.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "src/core/ids.h"
#include "src/enemies/enemy.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<RehitProjectile> RehitProjectile::fields{WeaponProjectile::fields, {}};
ENGINE_COMPONENT(RehitProjectile);

void RehitProjectile::Launch() {
  WeaponProjectile::Launch();
  hit_enemies.clear();
}

float RehitProjectile::ChainFactor(Enemy& enemy) {
  if (!owner || owner->type_id != kWeaponRehitShot || owner->level < level_passive::kMaxLevel) return 1.0f;
  const engine::Ref<Enemy> struck(&enemy);
  // The search comes before the insertion, so the first strike on an enemy gives 1 and later ones
  // give 2.
  if (std::find(hit_enemies.begin(), hit_enemies.end(), struck) != hit_enemies.end()) return kRehitFactor;
  hit_enemies.push_back(struck);
  return 1.0f;
}

}  // namespace game
