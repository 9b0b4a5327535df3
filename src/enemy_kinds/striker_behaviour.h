#pragma once
// A chaser that strikes once the shared attack check passes: the animation shows its attack object,
// plays the strike and ends the attack; until then it stands still.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class StrikerBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kAttackSound = "StrikerAttack";
  static constexpr std::string_view kStrikeSound = "StrikerStrike";
  static constexpr std::string_view kStrikeEffect = "StrikerHit";

  engine::Ref<engine::GameObject> attackObject;
  engine::Ref<engine::Transform> effectPoint;
  engine::Ref<engine::Transform> attackBox;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  bool attacking = false;
  ChaseState chaseState{};

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attackBox.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void StrikeHit();
  void HideAttackObject();
  void EndAttack();

  static const engine::FieldTable<StrikerBehaviour> fields;
  static const engine::MessageTable<StrikerBehaviour> messages;
};

}  // namespace game
