#pragma once
// The beam boss's arena entrance: the first time the player walks in (while its level object, when
// set, is active), it opens the fight: the HUD comes back, the boss's bar shows, an object appears,
// an animator trigger fires and a sound plays.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class BossEncounter;

class BossArenaTrigger : public engine::Behaviour {
 public:
  engine::Ref<BossEncounter> encounter;
  engine::Ref<engine::GameObject> level_object;  // the trigger waits while it is hidden
  engine::Ref<engine::GameObject> shown_object;
  engine::Ref<engine::Animator> animator;
  std::string trigger = "Enter";
  std::string sound = "BossArenaEnter";
  bool entered = false;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static const engine::FieldTable<BossArenaTrigger> fields;
};

}  // namespace game
