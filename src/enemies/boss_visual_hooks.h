#pragma once
// The component on each part of the multi-part boss: it turns the framework's four moments (the
// part's attack, a flinching hit, its death and the end of the fight) into animator triggers,
// sounds and object switches, reports the part's death to its group, and dissolves the body once
// both the death and the end of the fight have come (in either order).
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class Component;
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
  static constexpr std::string_view kAttackSpeed = "AttackSpeed";
  static constexpr std::string_view kAttackSound = "BossPartAttack";
  static constexpr std::string_view kDeathObjectSound = "BossPartBreak";
  static constexpr std::string_view kDissolveAmount = "_DissolveAmount";
  static constexpr std::string_view kDissolveSwitch = "_DissolveOn";
  static constexpr std::string_view kSecondMaterialSwitch = "_SecondLookOn";

  engine::Ref<engine::Collider> hit_collider;  // disabled at death
  engine::Ref<Enemy> owner;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> remains_object;  // shown and detached at death
  engine::Ref<engine::GameObject> alive_object;    // hidden at death and when the dissolve completes
  bool dead = false;
  float dissolve_delay_timer = 0;
  float dissolve_progress = 0;
  float dissolve_time = 1.0f;
  float dissolve_delay = 0;  // seconds from the end of the fight to the dissolve
  bool dissolving = false;
  float attack_anim_base = 3.1f;  // feeds the attack animation speed
  std::vector<engine::Ref<engine::Component>> death_objects;  // shown one by one at death, each with a sound
  int group_index = 0;  // the part's index in its group, set by the group
  bool death_started = false;

  void Start() override;
  // Runs the dissolve, frozen while the player is paused.
  void Update() override;
  // The part has just attacked: the attack trigger and sound, unless it is dead.
  void PlayHitReaction();
  // A flinching hit: one of the two hit triggers at random.
  void PlayRandomTrigger();
  // The part died: it is hidden, leaves its remains, stops burning and reports to its group.
  void HideParts();
  // The end of the fight: the dissolve is armed (it runs once the part is dead) and the death trigger.
  void SwapMaterials();

  static const engine::FieldTable<BossVisualHooks> fields;
};

}  // namespace game
