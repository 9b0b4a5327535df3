#pragma once
// The turret that kind 70 brings along: hidden for 10 to 19 seconds, it emerges only while the arena
// spawner keeps kind 70 single (without it, it dies at once), then aims its head at the player and
// fires every 3 seconds when it sees him. Its touch is harmless while it hides.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class EmergingTurretBehaviour : public EnemyBehaviour {
 public:
  static constexpr int kKind = 71;
  static constexpr int kShotPool = 8;  // the enemy manager's projectile pool of its shots
  static constexpr float kShotDamage = 10.0f;
  static constexpr float kFireInterval = 3.0f;
  static constexpr std::string_view kEmergeTrigger = "Emerge";
  static constexpr std::string_view kFireTrigger = "Fire";
  static constexpr int kPitchLayer = 1;
  static constexpr int kFiringLayer = 2;
  static constexpr int kHidden = 0;
  static constexpr int kEmerging = 1;
  static constexpr int kActive = 2;

  engine::Ref<engine::Transform> muzzle;  // shot point and sight origin
  engine::Ref<engine::Transform> yaw_pivot;
  engine::Ref<engine::Transform> head;  // hidden until it emerges
  engine::Ref<engine::Transform> pitch_pivot;
  engine::Ref<engine::Transform> hidden_parent;  // the effect anchor's parent while hidden
  engine::Ref<engine::Transform> active_parent;  // and once emerged
  engine::Ref<engine::Animator> animator;        // layer 1 the pitch blend, layer 2 the firing
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;
  float fire_timer = 0;  // before the next sight test
  int state = kHidden;   // read by the hitbox's contact rule
  float emerge_delay = 0;
  engine::Ref<Enemy> enemy;  // its shots' owner
  float pitch_target = 0;    // the angle from world up to the player, over 180
  float pitch_weight = 0;

  void Tick(engine::Ref<Enemy> owner_enemy) override;
  void Init(engine::Ref<Enemy> owner_enemy) override;
  void OnDeath(engine::Ref<Enemy> owner_enemy) override;
  bool ContactEnabled() const override { return state != kHidden; }
  // Animation events.
  void Activate() { state = kActive; }
  void Fire();
  void EndFire();

  static const engine::FieldTable<EmergingTurretBehaviour> fields;
  static const engine::MessageTable<EmergingTurretBehaviour> messages;

 private:
  void Aim(float dt);
};

}  // namespace game
