#pragma once
// The component on each part of the multi-part boss: it turns the framework's four moments (the
// part's attack, a flinching hit, its death and the end of the fight) into animator triggers and
// reports the part's death to its group.
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace game {

class Enemy;

class BossVisualHooks : public engine::Behaviour {
 public:
  static constexpr std::string_view kAttackTrigger = "Attack";
  static constexpr std::string_view kHitTriggerA = "HitA";
  static constexpr std::string_view kHitTriggerB = "HitB";
  static constexpr std::string_view kDeathTrigger = "Death";

  engine::Ref<engine::Collider> hit_collider;  // disabled at death
  engine::Ref<Enemy> owner;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> alive_object;  // hidden at death
  bool dead = false;
  int group_index = 0;  // the part's index in its group, set by the group
  bool death_started = false;

  // The part has just attacked: the attack trigger, unless it is dead.
  void PlayHitReaction();
  // A flinching hit: one of the two hit triggers at random.
  void PlayRandomTrigger();
  // The part died: it is hidden, stops burning and reports to its group.
  void HideParts();
  // The end of the fight: the death trigger.
  void SwapMaterials();

  static const engine::FieldTable<BossVisualHooks> fields;
};

}  // namespace game
