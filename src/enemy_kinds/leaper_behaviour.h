#pragma once
// A chaser that winds up aiming at the player and then leaps in a straight line at the point where
// he stood, at 25 units per second, sliding over the navmesh until the ground ahead gives out. The
// leap itself deals nothing: the body's touch hurts.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class LeaperBehaviour : public EnemyBehaviour {
 public:
  // The navigation area the leap may slide over.
  static constexpr std::string_view kLeapArea = "Walkable";
  static constexpr float kLeapSpeed = 25.0f;
  // Past its target a leap slows by this times the frame time squared, each frame.
  static constexpr float kOvershootBrake = 15.0f * 0.5f;
  static constexpr int kReleaseFrames = 2;
  static constexpr int kChasing = 0;
  static constexpr int kWindingUp = 1;
  static constexpr int kLeaping = 2;

  engine::Ref<engine::Transform> attack_box;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  engine::Ref<engine::AudioSource> leap_audio;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;  // [0] on landing, [1] at the leap start
  int state = kChasing;
  engine::Vector3 leap_direction{0, 0, 0};  // unit, from the enemy to leap_target (not flattened)
  engine::Vector3 leap_target{0, 0, 0};     // the player's position at the leap start
  int area_mask = 0;
  // Kept by the guarded step over one life: a leaper often blocked lands sooner.
  float blocked_time = 0;
  float leap_speed = 0;
  ChaseState chase{};
  int start_frames = 0;  // ticks left before a new life's agent is released

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation event of the wind-up.
  void StartLeap();

  static const engine::FieldTable<LeaperBehaviour> fields;
  static const engine::MessageTable<LeaperBehaviour> messages;

 private:
  void Land(Enemy& enemy);
};

}  // namespace game
