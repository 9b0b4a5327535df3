#pragma once
// A melee kind that winds up before it strikes: once the player is in reach and in sight it stops,
// turns to face him (at most 3 s), then strikes with two damage volumes and recovers.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class WindUpMeleeBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kTurnSeconds = 3.0f;
  static constexpr float kTurnRate = 360.0f;  // degrees per second while winding up

  engine::Ref<engine::GameObject> hit_object;
  engine::Ref<engine::GameObject> hit_object_b;
  engine::Ref<engine::Transform> attack_box;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  float recovery_time = 0.45f;
  engine::Ref<engine::AudioSource> strike_audio;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;
  int state = 0;  // 0 chasing, 1 winding up, 2 striking, 3 recovering
  float turn_timer = 0;
  float recovery_timer = 0;
  float attack_cooldown = 0;  // counted down in range; an attack starts at or below 0

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void Strike();
  void HideHitObject();
  void StartRecovery();
  void PlayVoice();

  static const engine::FieldTable<WindUpMeleeBehaviour> fields;
  static const engine::MessageTable<WindUpMeleeBehaviour> messages;
};

}  // namespace game
