#pragma once
// A melee kind whose strike shows a damage volume for a second, then stands still for its recovery
// before it chases again.
#include <string_view>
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

class StrikeMeleeBehaviour : public EnemyBehaviour {
 public:
  static constexpr float kHitObjectSeconds = 1.0f;
  static constexpr std::string_view kStrikeEffectA = "StrikeSlash";
  static constexpr std::string_view kStrikeEffectB = "StrikeDust";

  engine::Ref<engine::GameObject> hit_object;  // shown by Strike for a second
  engine::Ref<engine::Transform> strike_point;
  engine::Ref<engine::Transform> attack_box;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  float recovery_time = 0.45f;
  ChaseState chase{};
  int state = 0;  // 0 chasing, 2 striking, 3 recovering
  float recovery_timer = 0;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;  // [0] the attack start, [1] the strike
  float hit_object_timer = 0;

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void Strike();
  void StartRecovery();

  static const engine::FieldTable<StrikeMeleeBehaviour> fields;
  static const engine::MessageTable<StrikeMeleeBehaviour> messages;
};

}  // namespace game
