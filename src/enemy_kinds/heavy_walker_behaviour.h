#pragma once
// A slow chaser that neither turns nor waits for a cooldown: when the player stands straight ahead
// in its box and in reach it winds up and strikes, then recovers. Under the player's run effect it
// sheds two parts and two of its colliders.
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

class HeavyWalkerBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kMoveSpeed = 3.0f;

  engine::Ref<engine::GameObject> attackObject;
  engine::Ref<engine::Transform> attackBox;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  float recoverTime = 0.45f;
  engine::Ref<engine::GameObject> partA;
  engine::Ref<engine::GameObject> partB;
  engine::Ref<engine::AudioSource> stepAudio;
  engine::Ref<engine::AudioSource> attackAudio;
  CloneList<engine::Ref<engine::AudioClip>> attackClips;  // [0] the wind-up, [1] the strike
  int state = 0;  // Chase, Attack or Recover
  float stateTimer = 0;

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attackBox.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  void OnPlayerEffect(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void PlayStep();
  void StrikeHit();
  void EndStrike();
  void BeginRecover();

  static const engine::FieldTable<HeavyWalkerBehaviour> fields;
  static const engine::MessageTable<HeavyWalkerBehaviour> messages;
};

}  // namespace game
