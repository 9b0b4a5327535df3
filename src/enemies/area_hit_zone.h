#pragma once
// The damage-sharing zone an enemy carries while the run shares damage: it lists the enemies whose
// bodies stand in it, and damage dealt to its carrier can be passed on to all of them.
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class Enemy;

class AreaHitZone : public engine::Behaviour {
 public:
  // The name under which the effect spawner holds the zone.
  static constexpr std::string_view kSharedZone = "DamageShare";

  std::vector<engine::Ref<Enemy>> enemies;  // in the zone now

  // One hit of the damage, from no weapon, on every listed enemy that lives and is active.
  void DamageListedEnemies(float damage);
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnTriggerExit(engine::Ref<engine::Collider> other) override;
  void OnDisable() override { enemies.clear(); }

  static const engine::FieldTable<AreaHitZone> fields;
};

}  // namespace game
