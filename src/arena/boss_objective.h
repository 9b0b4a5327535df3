#pragma once
// The objective of mode kind 15: an intro animation spawns the boss; defeating it (or its leaving
// the fight) completes the stage.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/core/ids.h"

namespace game {

class Enemy;

class BossObjective : public engine::Behaviour {
 public:
  static constexpr int kBossKind = kEnemyFinalBoss;
  static constexpr float kBossHealth = 1500000.0f;
  static constexpr std::string_view kIntroTrigger = "Intro";

  engine::Ref<engine::Animator> intro_animator;
  engine::Ref<engine::Transform> boss_spawn_point;
  engine::Ref<Enemy> boss;
  bool done = false;
  bool active = false;
  engine::Ref<engine::AudioSource> voice_source;
  std::vector<engine::Ref<engine::AudioClip>> voice_clips;

  // The first call starts the intro; later calls do nothing.
  void Activate();
  // Animation events of the intro.
  void SpawnBoss();
  void PlayVoiceClip(int index);
  void Update() override;

  static const engine::FieldTable<BossObjective> fields;
  static const engine::MessageTable<BossObjective> messages;
};

}  // namespace game
