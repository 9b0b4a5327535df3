#pragma once
// A melee kind that channels its attack for six seconds: its animation shows and hides the damage
// volume and may let it follow the player meanwhile; the channel end waits for the animation.
#include <string_view>

#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ChannelledAttackBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kChannelSeconds = 6.0f;
  static constexpr std::string_view kChannelSound = "ChannelLoop";
  static constexpr std::string_view kRareVoiceSound = "ChannelVoice";
  static constexpr std::string_view kChannelEffect = "ChannelAura";

  engine::Ref<engine::GameObject> hit_object;
  engine::Ref<engine::Transform> attack_box;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  int state = 0;  // 0 chasing, 1 channelling, 2 ending
  ChaseState chase{};
  float channel_timer = 0;
  bool follow_player = false;

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void ShowHitObject();
  void HideHitObject();
  void StartFollow();
  void StopFollow();
  void EndAttack();

  static const engine::FieldTable<ChannelledAttackBehaviour> fields;
  static const engine::MessageTable<ChannelledAttackBehaviour> messages;
};

}  // namespace game
