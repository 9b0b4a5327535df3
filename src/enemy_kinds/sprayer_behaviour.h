#pragma once
// A kind that walks up to the player and sprays him while he stands in range and in its box, until
// its fuel runs out: every frame the spray touches him it hurts (the kind's attack damage per
// second) and slows him for 3 s; empty, it stands until its animation refuels it.
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class SprayerBehaviour : public EnemyBehaviour {
 public:
  static constexpr std::string_view kSprayingBool = "Spraying";
  static constexpr std::string_view kExhaustedBool = "Exhausted";
  static constexpr std::string_view kAttackBool = "Attacking";
  static constexpr float kFuelAtInit = 10.0f;
  static constexpr float kFuelPerRefill = 6.0f;
  static constexpr float kSlowSeconds = 3.0f;
  static constexpr float kSlowFlat = -20.0f;  // movement speed
  static constexpr int kSlowSubKey = 7;
  static constexpr int kSprayLayer = 1;

  engine::Ref<engine::Transform> spray_box;  // centre, half of its local scale, its rotation
  engine::Ref<engine::ParticleSystem> spray_effect;
  engine::Ref<engine::Transform> attack_box;
  bool no_slow = false;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  engine::Ref<engine::AudioSource> step_audio;
  engine::Ref<engine::AudioSource> spray_audio;  // looped while spraying
  engine::Ref<engine::AudioSource> voice;
  // [0] at the spray start, [1] when exhausted, [2] by event.
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;
  bool exhausted = false;  // waits for Refuel
  float fuel = 0;          // seconds of spraying left
  std::array<engine::Ref<engine::Collider>, 1> spray_buffer{};

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attack_box.PrefetchSlot(); }
  void Init(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void Refuel();
  void PlayVoiceC();
  void PlayStep();

  static const engine::FieldTable<SprayerBehaviour> fields;
  static const engine::MessageTable<SprayerBehaviour> messages;

 private:
  void Spray(engine::Ref<Enemy> enemy, float dt);
  void StopSpray(Enemy& enemy);
  void RunDry(Enemy& enemy);
};

}  // namespace game
