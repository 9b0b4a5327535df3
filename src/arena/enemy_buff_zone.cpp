/*
 * Applies a one-time change to an enemy at the moment its body collider enters the trigger. Setup
 * stores the mode and percentages and sizes the sphere; OnTriggerEnter filters the collider,
 * attaches a pooled effect to the enemy, then alters the stat that the mode selects. Nothing is
 * undone on leaving.
 */
#include "src/arena/enemy_buff_zone.h"

#include <algorithm>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/core/ids.h"
#include "src/scene/pooled_spawner.h"
#include "src/enemies/enemy.h"
#include "src/enemies/enemy_hitbox.h"
#include "src/enemies/enemy_manager.h"

namespace game {

const engine::FieldTable<BuffZoneSettings> BuffZoneSettings::fields{
    {"speed_percent", &BuffZoneSettings::speed_percent},
    {"damage_percent", &BuffZoneSettings::damage_percent},
    {"health_percent", &BuffZoneSettings::health_percent},
    {"diameter", &BuffZoneSettings::diameter}};

const engine::FieldTable<EnemyBuffZone> EnemyBuffZone::fields{
    {"speed_material_a", &EnemyBuffZone::speed_material_a},
    {"damage_material_a", &EnemyBuffZone::damage_material_a},
    {"health_material_a", &EnemyBuffZone::health_material_a},
    {"speed_material_b", &EnemyBuffZone::speed_material_b},
    {"damage_material_b", &EnemyBuffZone::damage_material_b},
    {"health_material_b", &EnemyBuffZone::health_material_b},
    {"renderer_a", &EnemyBuffZone::renderer_a},
    {"renderer_b", &EnemyBuffZone::renderer_b},
    {"visual", &EnemyBuffZone::visual},
    {"trigger", &EnemyBuffZone::trigger},
    {"settings", &EnemyBuffZone::settings},
    {"mode", &EnemyBuffZone::mode}};
ENGINE_COMPONENT(EnemyBuffZone);

// Both sizes come from the one diameter and must stay in step: 8 gives a trigger radius of 4 and a
// visual scale of 8. Enemies that have already entered keep what the earlier settings gave them.
void EnemyBuffZone::Setup(const BuffZoneSettings& with, int zone_mode) {
  mode = zone_mode;
  settings = with;
  if (trigger) trigger->set_radius(settings.diameter / 2);
  if (visual) visual->set_local_scale({settings.diameter, settings.diameter, settings.diameter});
}

void EnemyBuffZone::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other || !other->game_object() || !other->game_object()->CompareTag(EnemyManager::kEnemyTag)) return;
  // The body, not a weak spot.
  const engine::Ref<EnemyHitbox> hitbox = other->GetComponent<EnemyHitbox>();
  if (!hitbox || hitbox->damage_multiplier != 1.0f || !hitbox->owner) return;
  Enemy& enemy = *hitbox->owner;
  // Age is tested only on entry: an enemy that enters at 3 seconds and stays inside gets nothing
  // until it enters again.
  if (enemy.kind_id == kEnemyNoKind || enemy.time_since_spawn < kSpawnSettleSeconds) return;
  const engine::Vector3 at = enemy.transform()->position() + engine::Vector3{0, 1, 0};
  if (engine::Ref<engine::GameObject> effect = PooledSpawner::SpawnAt(std::string(kBuffEffect), at)) {
    effect->transform()->SetParent(enemy.transform());
    engine::Transform& t = *effect->transform();
    // The mode doubles as a child index in the effect, so the effect's children must follow the
    // order of the mode constants. A mode outside the child range shows no child.
    if (mode >= 0 && mode < t.child_count()) t.GetChild(mode)->game_object()->SetActive(true);
  }
  // Every entry buffs again: speed and damage add up.
  switch (mode) {
    // The percentage is taken of the getter's result but added to the field: a getter result of 4
    // at 25 percent adds 1.
    case kSpeed: enemy.move_speed += enemy.GetMoveSpeed() * settings.speed_percent / 100; break;
    case kDamage: enemy.attack_damage += enemy.GetAttackDamage(0) * settings.damage_percent / 100; break;
    case kHealth: {
      const float m = enemy.GetMaxHealth(-1);
      enemy.health = std::min(m, m + m * settings.health_percent / 100);
      break;
    }
    default: break;
  }
}

}  // namespace game
