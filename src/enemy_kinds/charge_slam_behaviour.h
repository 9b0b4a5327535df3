#pragma once
// The charge-slam enemies on the charger's state machine: a charge in a straight line at 15 units
// per second along the direction taken at its start, which stops once the enemy has passed the
// player or slammed; the slam (an animation event) shows the attack object, an effect and a sound.
// The launcher's slam also releases a pooled shot of kind 15, the hopping shockwave.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "src/enemies/clone_list.h"
#include "src/enemy_kinds/charger_behaviour.h"

namespace game {

class ChargeSlamBehaviour : public ChargerBehaviour {
 public:
  static constexpr std::string_view kSlamEffect = "SlamImpact";
  static constexpr float kChargeSpeed = 15.0f;

  engine::Vector3 chargeDirection{0, 0, 0};  // horizontal unit direction of this charge
  bool impactDone = false;                   // the slam of this charge happened: no more charge movement
  engine::Ref<engine::AudioSource> chargeSound;
  engine::Ref<engine::AudioSource> impactSound;
  engine::Ref<engine::AudioSource> voiceSource;
  CloneList<engine::Ref<engine::AudioClip>> voiceClips;

  void Init(engine::Ref<Enemy> enemy) override;
  void OnChargeStart() override;
  void OnChargeStep(float dt) override;
  // Animation events.
  virtual void OnImpact();
  void PlayVoice();

  static const engine::FieldTable<ChargeSlamBehaviour> fields;
  static const engine::MessageTable<ChargeSlamBehaviour> messages;
};

class ChargeSlamLauncherBehaviour : public ChargeSlamBehaviour {
 public:
  static constexpr int kProjectilePool = 15;

  engine::Ref<engine::Transform> projectileSpawnPoint;

  // The charger's own initialisation: the slam flag is reset by each charge's start.
  void Init(engine::Ref<Enemy> enemy) override;
  void OnImpact() override;

  static const engine::FieldTable<ChargeSlamLauncherBehaviour> fields;
};

}  // namespace game
