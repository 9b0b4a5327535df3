#pragma once
// A large walking enemy with three habits: up close it bites, lunging at the player; from range it
// shoots a web of four segments that yanks a struck player to its pull point, where it bites him;
// and every four seconds, whatever it is doing, it lays an egg enemy with 3 % of its own health. A
// web that misses falls to the ground and lies there for two seconds.
#include <array>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/particle_system.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

// One segment of the web.
struct SpiderWebData {
  engine::Ref<engine::Transform> visual_effect_transform;
  float rest_height = 0.0f;  // where the dropped segment comes to rest
  float fall_speed = 0.0f;   // units per second of the dropped segment's fall
};

class WebSpiderBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kBiteTrigger = "Bite";
  static constexpr std::string_view kWebTrigger = "Web";
  static constexpr std::string_view kRetractTrigger = "WebRetract";
  static constexpr std::string_view kEggEffect = "SpiderEgg";
  static constexpr int kEggKind = 92;
  static constexpr float kEggSeconds = 4.0f;
  static constexpr float kEggHealth = 0.03f;  // of the spider's maximum
  static constexpr float kWebSpeed = 30.0f;
  static constexpr float kWebFlight = 3.0f;
  static constexpr float kWebCooldown = 3.0f;
  static constexpr float kPullSpeed = 10.0f;
  static constexpr float kPullSeconds = 3.0f;
  static constexpr float kBiteDistance = 7.0f;  // of the pull left when the bite starts
  static constexpr int kSegments = 4;
  // The states.
  static constexpr int kChase = 0;
  static constexpr int kBite = 1;
  static constexpr int kWebWindup = 2;
  static constexpr int kWebFlying = 3;
  static constexpr int kPulling = 4;

  engine::Ref<engine::GameObject> biteObject;
  engine::Ref<engine::Transform> attackBox;
  engine::Ref<engine::Transform> webBox;
  engine::Ref<engine::Transform> pullPoint;
  engine::Ref<engine::Transform> mouth;
  engine::Ref<engine::Transform> eggPoint;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  float webRange = 20.0f;
  engine::Ref<engine::Transform> webRoot;
  engine::Ref<engine::ParticleSystem> webParticles;
  engine::Ref<engine::Transform> webTip;
  engine::Ref<engine::AudioSource> loopAudio;
  engine::Ref<engine::AudioSource> eggAudio;
  engine::Ref<engine::AudioSource> attackAudio;
  CloneList<engine::Ref<engine::AudioClip>> attackClips;  // [0] web shot, [1] bite
  // --- Run-time ---
  int state = kChase;
  float lungeSpeed = 0.0f;
  bool turning = false;
  bool lunging = false;
  ChaseState chaseState{};
  engine::Vector3 webTipPosition{0, 0, 0};
  engine::Vector3 webDirection{0, 0, 1};
  std::array<SpiderWebData, kSegments> webSegments{};
  bool segmentsBound = false;
  float webFallTime = 0.0f;
  float webCooldown = 0.0f;
  float webFlightTime = 0.0f;
  float pullTime = 0.0f;
  bool pullBiteFired = false;
  float eggTimer = kEggSeconds;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override {
    attackBox.PrefetchSlot();
    webBox.PrefetchSlot();
  }
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // Animation events.
  void BiteStart();
  void BiteEnd();
  void LaunchWeb();
  void ResumeChase();
  // Lays the segments evenly from `from` to `to`.
  void LayWeb(engine::Vector3 from, engine::Vector3 to);
  // The web lets go: each segment falls to the ground below it.
  void DropWeb();

  static const engine::FieldTable<WebSpiderBehaviour> fields;
  static const engine::MessageTable<WebSpiderBehaviour> messages;

 private:
  void ChaseStep(engine::Ref<Enemy> enemy, float dt);
  void FlyWeb(Enemy& enemy, float dt);
  void Retract(Enemy& enemy);
  void Every(Enemy& enemy, float dt);
};

}  // namespace game
