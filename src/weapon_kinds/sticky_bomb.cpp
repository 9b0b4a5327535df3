/*
 * Runs a thrown bomb and the bomblets it can break into, both borrowed from the weapon that owns
 * them. A bomb is thrown, may fix itself to an enemy, and blows up by its fuse or by
 * DetonateIfStuck; both ways lead through Explode, which deals the blast, fills the weapon's
 * bomblet list if that upgrade is on, and gives the bomb back. Bomblets then scatter and explode
 * on a listed tag or when their time runs out. Since objects are reused, Relaunch must undo what
 * the last flight left behind.
 */
#include "src/weapon_kinds/sticky_bomb.h"

#include <string>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "src/scene/pooled_spawner.h"
#include "src/core/game_state.h"
#include "src/core/sound_player.h"
#include "src/enemies/enemy_manager.h"
#include "src/scene/player.h"
#include "src/weapon_kinds/level_passive.h"
#include "src/weapon_kinds/sticky_bomb_weapon.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

void PlayBlast(engine::Vector3 at) {
  PooledSpawner::SpawnAt(StickyBomb::kBlastEffect, at);
  if (GameState::sound_player) GameState::sound_player->PlaySound(StickyBomb::kBlastSound, 0, 1.0f);
}

}  // namespace

const engine::FieldTable<StickyBomb> StickyBomb::fields{{"body", &StickyBomb::body}};
ENGINE_COMPONENT(StickyBomb);

const engine::FieldTable<ClusterBomblet> ClusterBomblet::fields{{"launch_speed", &ClusterBomblet::launch_speed},
                                                               {"body", &ClusterBomblet::body},
                                                               {"trigger_tags", &ClusterBomblet::trigger_tags}};
ENGINE_COMPONENT(ClusterBomblet);

// VelocityChange ignores mass, so the weapon's value is the speed added. It adds to whatever
// velocity the body has, which is why Relaunch zeroes that first.
void StickyBomb::Throw() {
  const Player* player = GameState::player.get();
  if (!body || !owner || player == nullptr || !player->camera_transform) return;
  body->AddForce(player->camera_transform->forward() * owner->GetProjectileValueA(), engine::ForceMode::VelocityChange);
}

void StickyBomb::Launch() {
  launched = true;
  Throw();
  if (owner) fuse_timer = owner->GetProjectileValueB();
}

void StickyBomb::Relaunch() {
  // Until the first Launch there is nothing to repeat, so an earlier call does nothing.
  if (!launched) return;
  exploded = false;
  // A bomb that stuck before comes back free to stick again (its weapon took it off its host).
  stuck = false;
  if (owner) fuse_timer = owner->GetProjectileValueB();
  if (body) {
    // StickTo turns gravity off; without this a reused bomb would fly straight.
    body->set_use_gravity(true);
    body->set_velocity(engine::Vector3::zero());
  }
  Throw();
}

void StickyBomb::TickFuse() {
  // Zero or less means no fuse is running, so a timer that has run out does not fire again on the
  // next tick.
  if (fuse_timer <= 0.0f) return;
  fuse_timer -= engine::Time::delta_time();
  if (fuse_timer > 0.0f) return;
  // Taken before Explode, which returns this bomb to the pool; the weapon is told only after that.
  const engine::Ref<StickyBombWeapon> weapon = owner;
  Explode(1.0f);
  if (weapon) weapon->OnBombGone();
}

void StickyBomb::StickTo(engine::Ref<engine::Collider> other) {
  if (stuck || !GameState::enemy_manager || !other || !EnemyManager::IsEnemyObject(*other)) return;
  const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3::zero();
  // Steps back one frame of motion, so the nearest point is sought from the side the bomb came
  // from: at 20 units a second and a 0.02 second frame, 0.4 units back. The point lies on the
  // collider's bounding box, not its exact shape.
  const engine::Vector3 p = transform()->position() - velocity * engine::Time::delta_time();
  transform()->set_position(other->ClosestPointOnBounds(p));
  transform()->SetParent(other->transform(), true);
  if (body) {
    body->set_velocity(engine::Vector3::zero());
    body->set_use_gravity(false);
  }
  stuck = true;
}

void StickyBomb::DetonateIfStuck() {
  if (!stuck || exploded) return;
  const engine::Ref<StickyBombWeapon> weapon = owner;
  Explode(weapon && weapon->level >= level_passive::kMaxLevel ? 2.0f : 1.0f);
  if (weapon) weapon->OnBombGone();
}

void StickyBomb::Explode(float factor) {
  exploded = true;
  const engine::Vector3 at = transform()->position();
  PlayBlast(at);
  if (!owner) return;
  // Stored without the factor, because Split derives the bomblets' damage from it. With damage
  // 100, factor 2 and a bomblet share of 0.5, the blast deals 200 and each bomblet 50.
  damage = owner->ComputeDamage(0);
  // The blast deals factor x the weapon's damage to each enemy (twice as much from a stuck bomb at
  // the highest level); recomputed per enemy, the factor would be lost.
  AreaDamage::DamageInSphere(at, owner->GetAreaValue(), owner, factor * damage, false, true, false, nullptr, 0, false,
                             false, 0, engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  if (owner->GetHitMask(StickyBombWeapon::kBombletUpgrade)) {
    // The new list replaces the live one whole, once made; the old one's storage makes the next.
    std::vector<engine::Ref<ClusterBomblet>> split = std::move(owner->spare_bomblets);
    Split(split);
    split.swap(owner->live_bomblets);
    owner->spare_bomblets = std::move(split);
  }
  // Comes last, since Split still reads this bomb's position and damage.
  owner->ReturnToPool(game_object());
}

void StickyBomb::Split(std::vector<engine::Ref<ClusterBomblet>>& split) {
  split.clear();
  if (!owner) return;
  const int n = owner->BombletCount();
  split.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  const engine::Vector3 at = transform()->position() + engine::Vector3{0, 1, 0};
  for (int i = 0; i < n; ++i) {
    const engine::Ref<ClusterBomblet> bomblet = owner->TakeBomblet();
    split[static_cast<std::size_t>(i)] = bomblet;
    // The slot stays empty rather than being closed up, so each slot_index keeps matching its
    // place in the list.
    if (!bomblet) continue;
    bomblet->transform()->set_position(at);
    bomblet->transform()->set_local_scale(engine::Vector3::one());
    bomblet->slot_index = i;
    bomblet->owner = owner;
    bomblet->radius = owner->BombletRadius();
    bomblet->damage = owner->BombletDamageFactor() * damage;
  }
}

void ClusterBomblet::Scatter() {
  // The random turn picks the heading, and the push then follows the turned forward axis.
  transform()->Rotate(engine::Vector3{0, engine::Random::Range(0.0f, 360.0f), 0});
  if (body) body->AddForce(transform()->forward() * launch_speed, engine::ForceMode::VelocityChange);
}

void ClusterBomblet::Launch() {
  launched = true;
  if (owner) lifetime = owner->GetProjectileValueB();
  Scatter();
  transform()->set_local_scale(engine::Vector3::one());
}

void ClusterBomblet::Relaunch() {
  if (launched) {
    if (owner) lifetime = owner->GetProjectileValueB();
    // Clears any tilt from the last flight, so Scatter's turn starts from level and the push stays
    // horizontal.
    transform()->set_rotation(engine::Quaternion::identity());
    if (body) body->set_velocity(engine::Vector3::zero());
    Scatter();
  }
  transform()->set_local_scale(engine::Vector3::one());
}

void ClusterBomblet::TickLifetime() {
  if (lifetime <= 0.0f) return;
  lifetime -= engine::Time::delta_time();
  if (lifetime <= 0.0f) Explode();
}

void ClusterBomblet::OnContact(engine::Ref<engine::Collider> other) {
  if (!other) return;
  for (const std::string& tag : trigger_tags) {
    if (other->game_object()->CompareTag(tag)) {
      Explode();
      // One blast per contact, even if the tag is listed twice.
      return;
    }
  }
}

void ClusterBomblet::Explode() {
  const engine::Vector3 at = transform()->position();
  PlayBlast(at);
  // The bomblet's damage is its share of the bomb's blast, dealt as it is to each enemy.
  if (owner)
    AreaDamage::DamageInSphere(at, radius, owner, damage, false, false, false, nullptr, 0, false, false, 0,
                               engine::Vector3{0, 0, 0}, AreaDamageCone{}, false);
  // Without an owner the bomblet only shows and sounds its blast; there is no weapon to return it
  // to.
  const engine::Ref<StickyBombWeapon> weapon = owner;
  if (!weapon) return;
  weapon->ReturnBomblet(engine::Ref<ClusterBomblet>(this));
  weapon->ClearBomblet(slot_index);
}

}  // namespace game
