#pragma once
// A kind that walks up to the player and, in range and in sight, plays its attack, whose event
// drops one projectile straight down from its drop point; then it recovers for 2 seconds.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ProjectileDropperBehaviour : public EnemyBehaviour {
 public:
  static constexpr int kDropPool = 10;  // the enemy manager's projectile pool of its drops
  static constexpr int kChasing = 0;
  static constexpr int kAttacking = 1;
  static constexpr int kRecovering = 2;

  engine::Ref<engine::Transform> attack_box;
  engine::Ref<engine::Transform> drop_point;
  float attack_range = 6.0f;
  float sight_range = 5.0f;
  float recovery_time = 2.0f;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;
  int state = kChasing;
  float timer = 0;  // recovery left

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation event.
  void DropProjectile();

  static const engine::FieldTable<ProjectileDropperBehaviour> fields;
  static const engine::MessageTable<ProjectileDropperBehaviour> messages;
};

}  // namespace game
