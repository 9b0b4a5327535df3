#pragma once
// An enemy that carries its own hazard spawner: falling hazards rain around the player for as long
// as it lives, while it wanders between free spots at a speed varied every frame. Each life opens
// with a cast animation during which it stands still; the animation's end event lets it walk.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/hazard_spawner_behaviour.h"

namespace game {

class HazardCasterBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kCastParameter = "Cast";

  HazardSpawnerBehaviour spawner;
  engine::Ref<engine::Animator> animator;
  int castState = 0;         // 1 while casting: the enemy stands
  bool castPending = true;   // the cast is still to start in this life
  float baseSpeed = 0.0f;    // the kind's own speed, read once per life

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  // Animation event at the end of the cast.
  void EndCast();

  static const engine::FieldTable<HazardCasterBehaviour> fields;
  static const engine::MessageTable<HazardCasterBehaviour> messages;
};

}  // namespace game
