#pragma once
// A chaser that turns to the player as it closes in and strikes as soon as he stands straight ahead
// in its box and in reach; no cooldown and no timed recovery. It dies with a random death animation.
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class BrawlerBehaviour : public EnemyBehaviour {
 public:
  engine::Ref<engine::GameObject> attackObject;
  engine::Ref<engine::Transform> attackBox;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  int state = 0;  // Chase or Strike

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attackBox.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void ShowAttackObject();
  void HideAttackObject();
  void EndAttack();

  static const engine::FieldTable<BrawlerBehaviour> fields;
  static const engine::MessageTable<BrawlerBehaviour> messages;
};

}  // namespace game
