#pragma once
// The brawler's pattern on the standard behaviour base, with a charge instead of a plain strike
// unless meleeOnly: two hooks that charging kinds fill in, empty here.
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ChargerBehaviour : public StandardEnemyBehaviour {
 public:
  engine::Ref<engine::GameObject> attackObject;
  engine::Ref<engine::Transform> attackBox;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  bool meleeOnly = false;  // a plain strike instead of a charge
  int state = 0;           // Chase, Strike or Attack (the charge)
  engine::Vector3 playerPosition{0, 0, 0};  // refreshed at the start of every tick
  engine::Vector3 selfPosition{0, 0, 0};

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attackBox.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  virtual void OnChargeStart() {}
  virtual void OnChargeStep(float /*dt*/) {}
  // Animation events.
  void ShowAttackObject();
  void HideAttackObject();
  void EndAttack();
  void BeginCharge();

  static const engine::FieldTable<ChargerBehaviour> fields;
  static const engine::MessageTable<ChargerBehaviour> messages;
};

}  // namespace game
