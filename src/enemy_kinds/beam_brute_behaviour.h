#pragma once
// A heavy enemy with three attacks: a melee swing at close range (again only after 2 s of chasing),
// a 4-second beam straight ahead at a player standing level with it and before it (again only after
// 4 s of chasing), and for its whole life a falling pod every 10 s on a free drop spot of the level.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class BeamBruteBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kBeamChargeTrigger = "BeamCharge";
  static constexpr std::string_view kBeamEndTrigger = "BeamEnd";
  static constexpr std::string_view kBeamColour = "_Color";
  static constexpr std::string_view kImpactEffect = "BruteImpact";
  static constexpr std::string_view kPodEffect = "FallingPod";
  static constexpr float kPodInterval = 10.0f;
  static constexpr float kPodFallTime = 2.0f;
  static constexpr float kMeleeCooldown = 2.0f;
  static constexpr float kBeamCooldown = 4.0f;
  static constexpr float kBeamDuration = 4.0f;
  static constexpr float kBeamDps = 30.0f;  // before the kind's scaling
  static constexpr float kBeamLength = 100.0f;
  static constexpr float kBeamRadius = 4.0f;
  static constexpr float kBeamWidth = 24.0f;
  // The player stands level with the anchor when his body is within this of 1.75 below it.
  static constexpr float kLevelBand = 1.5f;
  static constexpr int kReleaseFrames = 2;
  static constexpr int kChasing = 0;
  static constexpr int kMelee = 1;
  static constexpr int kCharging = 2;
  static constexpr int kBeaming = 3;
  static constexpr int kEnding = 4;

  engine::Ref<engine::GameObject> hit_object;  // the melee damage volume
  engine::Ref<engine::Renderer> beam_object;   // the beam quad
  engine::Ref<engine::Transform> attack_box;
  engine::Ref<engine::Transform> beam_box;
  engine::Ref<engine::Transform> emitter;  // the beam runs along its forward axis
  engine::Ref<engine::ParticleSystem> beam_effect;
  engine::Ref<engine::ParticleSystem> beam_effect_b;
  float attack_range = 5.0f;
  float sight_range = 5.0f;
  int state = kChasing;
  ChaseState chase{};
  float beam_time = 0;
  engine::Ref<engine::Material> beam_material;  // taken from beam_object when unset
  bool aim_during_charge = false;
  float pod_timer = 0;
  float melee_cooldown = 0;
  float beam_cooldown = 0;
  engine::Ref<engine::AudioSource> beam_audio;
  engine::Ref<engine::AudioSource> beam_audio_b;
  engine::Ref<engine::AudioSource> audio_b;
  engine::Ref<engine::AudioSource> strike_audio;
  engine::Ref<engine::AudioSource> voice;
  CloneList<engine::Ref<engine::AudioClip>> voice_clips;
  int start_frames = 0;

  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override {
    attack_box.PrefetchSlot();
    beam_box.PrefetchSlot();
  }
  void Init(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void Strike();
  void HideHitObject();
  void EndAttack();
  void StopAiming();
  void StartBeam();
  void StopBeamEffects();
  void PlayAudioB();
  void PlayVoice();
  // Places the quad from `start` along to `end`: its y axis along the beam, scaled to the width.
  static void DrawBeam(engine::Vector3 start, engine::Vector3 end, engine::Color colour, float width,
                       engine::Transform& beam, engine::Material* material);

  static const engine::FieldTable<BeamBruteBehaviour> fields;
  static const engine::MessageTable<BeamBruteBehaviour> messages;

 private:
  void DropPod();
  void Chase(engine::Ref<Enemy> enemy, float dt);
  void Beam(Enemy& enemy, float dt);
};

}  // namespace game
