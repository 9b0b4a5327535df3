/*
 * Compares the watched enemy's health with its maximum each frame and, on the first loss, wakes
 * the target and switches itself off.
 */
#include "src/arena/damage_wake_trigger.h"

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "src/arena/enemy_respawner.h"
#include "src/enemies/enemy.h"

namespace game {

const engine::FieldTable<DamageWakeTrigger> DamageWakeTrigger::fields{{"watched", &DamageWakeTrigger::watched},
                                                                      {"target", &DamageWakeTrigger::target}};
ENGINE_COMPONENT(DamageWakeTrigger);

void DamageWakeTrigger::Start() {
  // Without this, an enemy placed with less than full health would trigger the wake on the first
  // update.
  if (watched) watched->health = watched->max_health;
}

void DamageWakeTrigger::Update() {
  if (!watched || !(watched->max_health > watched->health)) return;
  if (target) target->active = true;
  game_object()->SetActive(false);
}

}  // namespace game
