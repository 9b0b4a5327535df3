#pragma once
// Level volumes that hurt enemies, not the player: a kill zone that removes any enemy entering it,
// an aura that burns every enemy inside a sphere, a contact plate that deals a fixed hit, and a
// mine that blasts the enemies around it. All damage goes through the enemy hit routine, with no
// weapon.
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace game {

class EnemyKillZone : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
};

class EnemyDamageAura : public engine::Behaviour {
 public:
  float radius = 0.0f;
  float damage_per_second = 0.0f;
  engine::Ref<engine::Transform> own_transform;  // taken at start

  // The parent's visual is scaled to the sphere.
  void Start() override;
  void Update() override;

  static const engine::FieldTable<EnemyDamageAura> fields;
};

class EnemyContactDamage : public engine::Behaviour {
 public:
  float damage = 0.0f;
  bool critical = false;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<EnemyContactDamage> fields;
};

class EnemyMine : public engine::Behaviour {
 public:
  float radius = 0.0f;
  float damage = 0.0f;
  int damage_kind = 0;
  bool fire_on_enable = false;  // blasts at every activation and stays visible
  engine::Vector3 offset{0, 0, 0};
  bool critical = false;
  engine::Ref<engine::Transform> origin;
  bool armed = false;

  void Awake() override { origin = transform(); }
  void OnEnable() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void Detonate();

  static const engine::FieldTable<EnemyMine> fields;
};

}  // namespace game
