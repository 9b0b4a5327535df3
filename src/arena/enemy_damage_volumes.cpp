/*
 * Four trigger or per-frame volumes share two ways of dealing damage. The kill zone and contact
 * plate hit the one collider that entered through SingleHit, while the aura and mine strike an
 * area through SphereBlast. Both helpers run the damage inside a LevelObjectTally call under the
 * class name passed in.
 */
#include "src/arena/enemy_damage_volumes.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "src/arena/level_object_tally.h"
#include "src/core/game_state.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"
#include "src/weapons/area_damage.h"

namespace game {

namespace {

// One hit of the stated damage, with no weapon and nothing else, credited to the object's class.
void SingleHit(const char* object, EnemyHitbox& hitbox, float damage, bool critical) {
  HitInfo hit;
  hit.damage = damage;
  hit.critical = critical;
  // Without an owner there is no enemy to credit, so the hit is dealt outside the tally.
  if (!hitbox.owner) {
    hitbox.TakeHit(hit);
    return;
  }
  LevelObjectTally::OnEnemy(object, *hitbox.owner, [&] { hitbox.TakeHit(hit); });
}

// The damage call sits in a callable, so the blast happens only when OnLiveEnemies runs it.
void SphereBlast(const char* object, engine::Vector3 centre, float radius, float damage, int damage_kind, bool critical) {
  LevelObjectTally::OnLiveEnemies(object, [&] {
    AreaDamage::DamageInSphere(centre, radius, {}, damage, false, false, false, nullptr, 0.0f, false, false, damage_kind,
                               engine::Vector3{0, 0, 0}, AreaDamageCone{}, critical);
  });
}

// Contacts count only while an enemy manager exists; the null test on the collider must come first
// because it is dereferenced last.
bool IsEnemyContact(const engine::Ref<engine::Collider>& other) {
  return other && GameState::enemy_manager && EnemyManager::IsEnemyObject(*other);
}

}  // namespace

ENGINE_COMPONENT(EnemyKillZone);

const engine::FieldTable<EnemyDamageAura> EnemyDamageAura::fields{{"radius", &EnemyDamageAura::radius},
                                                                  {"damage_per_second", &EnemyDamageAura::damage_per_second}};
ENGINE_COMPONENT(EnemyDamageAura);

const engine::FieldTable<EnemyContactDamage> EnemyContactDamage::fields{{"damage", &EnemyContactDamage::damage},
                                                                        {"critical", &EnemyContactDamage::critical}};
ENGINE_COMPONENT(EnemyContactDamage);

const engine::FieldTable<EnemyMine> EnemyMine::fields{
    {"radius", &EnemyMine::radius},   {"damage", &EnemyMine::damage},       {"damage_kind", &EnemyMine::damage_kind},
    {"fire_on_enable", &EnemyMine::fire_on_enable}, {"offset", &EnemyMine::offset}, {"critical", &EnemyMine::critical}};
ENGINE_COMPONENT(EnemyMine);

// The damage is the enemy's health at the moment of entry: one with 80 health left takes a hit of
// 80.
void EnemyKillZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object()->CompareTag(EnemyManager::kEnemyTag)) return;
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox || !hitbox->owner) return;
  // The hit routine may still scale the enemy's health (weak spot, damage-taken factor).
  SingleHit("EnemyKillZone", *hitbox, hitbox->owner->health, false);
}

void EnemyDamageAura::Start() {
  const float d = 2.0f * radius;
  // Scaled once, here: radius 3 gives a scale of 6. A later change of radius alters the blast but
  // not the visual.
  if (engine::Transform* parent = transform()->parent().get()) parent->set_local_scale({d, d, d});
  own_transform = transform();
}

void EnemyDamageAura::Update() {
  if (!own_transform) return;
  // Scaling by frame time keeps the rate steady: 30 per second over a 0.02 second frame deals 0.6.
  SphereBlast("EnemyDamageAura", own_transform->position(), radius, damage_per_second * engine::Time::delta_time(), 0, false);
}

void EnemyContactDamage::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!IsEnemyContact(other)) return;
  if (const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>()) SingleHit("EnemyContactDamage", *hitbox, damage, critical);
}

// Each activation arms the mine again, which is how one that switched itself off becomes usable
// once more.
void EnemyMine::OnEnable() {
  armed = true;
  if (!fire_on_enable) return;
  if (!origin) origin = transform();
  Detonate();
}

void EnemyMine::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (armed && IsEnemyContact(other)) Detonate();
}

// The offset is added in world axes, so turning the mine does not turn it. A mine that fires on
// enable stays active but disarmed, so contacts do nothing until it is next enabled; the other
// kind deactivates its object.
void EnemyMine::Detonate() {
  const engine::Vector3 centre = (origin ? origin->position() : transform()->position()) + offset;
  SphereBlast("EnemyMine", centre, radius, damage, damage_kind, critical);
  armed = false;
  if (!fire_on_enable) game_object()->SetActive(false);
}

}  // namespace game
