/*
 * Adds a second stage to the framework's impact: at the top level, a hit on an enemy makes the
 * weapon spawn further shots around that enemy. The work runs through a local weapon handle, so it
 * does not depend on this projectile still being in flight.
 */
#include "src/weapon_kinds/split_projectile.h"

#include "engine/core/component_registry.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/weapon_kinds/beam_sounds.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapons/weapon_base.h"

namespace game {

const engine::FieldTable<SplitProjectile> SplitProjectile::fields{WeaponProjectile::fields,
                                                                  {{"split_sound", &SplitProjectile::split_sound}}};
ENGINE_COMPONENT(SplitProjectile);

void SplitProjectile::OnImpact(engine::Ref<engine::Collider> other, const std::string& tag) {
  // The weapon is read before the framework's impact, which may hand this projectile back.
  const engine::Ref<WeaponBase> weapon = owner;
  WeaponProjectile::OnImpact(other, tag);
  if (!weapon || weapon->level < level_passive::kMaxLevel) return;
  const engine::Ref<EnemyHitbox> hitbox = other ? other->GetComponent<EnemyHitbox>() : engine::Ref<EnemyHitbox>{};
  // A wall, or a hitbox without an owner, gives no centre to split from, so only the sound below
  // follows.
  if (hitbox && hitbox->owner) {
    const Enemy& enemy = *hitbox->owner;
    const engine::Vector3 p = enemy.effect_anchor ? enemy.effect_anchor->position() : enemy.transform()->position();
    for (int i = 0; i < kSplitCount; ++i) {
      const int yaw = engine::Random::Range(0, 360);
      const int pitch = engine::Random::Range(0, kMaxPitch);
      // Rotation keeps the length of the unit right vector, so each shot starts exactly one unit
      // from p.
      const engine::Vector3 offset =
          engine::Quaternion::Euler(static_cast<float>(pitch), 0, 0) *
          (engine::Quaternion::Euler(0, static_cast<float>(yaw), 0) * engine::Vector3::right());
      weapon->SpawnProjectileAt(p + offset, 0, p, false, {});
    }
  }
  beam_sounds::Play(split_sound);
}

}  // namespace game
