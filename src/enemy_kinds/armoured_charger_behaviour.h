#pragma once
// A guarded enemy that walks at the player and, within 20 m, stops to aim: it turns to him while a
// preview of its charge path grows along the ground, then charges straight at high speed. A charge
// that ends against an obstacle stuns it for three seconds. Hits do nothing while it is guarded:
// it is open from the start of its aim until it walks again.
#include <array>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "src/enemies/enemy_behaviour.h"

namespace game {

class ArmouredChargerBehaviour : public StandardEnemyBehaviour {
 public:
  static constexpr std::string_view kWalkArea = "Walkable";
  static constexpr std::string_view kAimTrigger = "Aim";
  static constexpr std::string_view kChargeTrigger = "Charge";
  static constexpr std::string_view kStunTrigger = "Stun";
  static constexpr std::string_view kStopTrigger = "Stop";
  static constexpr std::string_view kRecoverTrigger = "Recover";
  static constexpr std::string_view kCrySound = "ChargerCry";
  static constexpr std::string_view kFlashProperty = "_HitFlash";
  static constexpr std::string_view kGlowProperty = "_HitGlow";
  static constexpr int kShotPool = 9;
  static constexpr float kShotDamage = 10.0f;
  static constexpr float kAimRange = 20.0f;
  static constexpr float kCooldown = 6.0f;
  static constexpr float kAimSeconds = 1.6f;
  static constexpr float kWindupSeconds = 0.5f;
  static constexpr float kStunSeconds = 3.0f;
  static constexpr float kChargeSpeed = 25.0f;
  static constexpr int kMarkerCount = 20;
  static constexpr int kPreviewSteps = 100;
  // The states.
  static constexpr int kWalking = 0;
  static constexpr int kCharging = 1;
  static constexpr int kAiming = 2;
  static constexpr int kWindingUp = 3;
  static constexpr int kStunned = 4;
  static constexpr int kStopped = 5;

  engine::Ref<engine::GameObject> pathMarkerPrefab;
  engine::Ref<engine::Transform> frontBox;
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::Renderer> bodyRenderer;
  engine::Ref<engine::Material> bodyMaterial;
  engine::Ref<engine::AudioSource> walkSound;
  engine::Ref<engine::AudioSource> stunSound;
  engine::Ref<engine::AudioSource> shotSound;
  engine::Ref<engine::AudioSource> aimSound;
  // --- Run-time ---
  float attackCooldown = 0.0f;
  float windupTimer = 0.0f;
  float stunTimer = 0.0f;
  float aimTimer = 0.0f;
  int areaMask = 0;
  engine::Vector3 chargeDirection{0, 0, 1};
  int state = kWalking;
  std::array<engine::Ref<engine::Transform>, kMarkerCount> pathMarkers{};
  bool markersMade = false;
  engine::Ref<Enemy> self;
  float previewTime = 0.0f;  // seconds of the current aim: one more marker shows per 0.1 s
  float chargeProgress = 0.0f;
  float hitFlash = 0.0f;
  bool guarded = true;
  engine::Ref<engine::Material> flashMaterial;  // the body's own copy

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void OnDeath(engine::Ref<Enemy> enemy) override;
  // While guarded a hit only flashes the body.
  bool RefusesHit(Enemy& enemy, engine::Ref<Enemy>& linked) override;
  // Animation events.
  void Shoot();
  void Recover();
  void PlayCry();

  static const engine::FieldTable<ArmouredChargerBehaviour> fields;
  static const engine::MessageTable<ArmouredChargerBehaviour> messages;

 private:
  void DrawPreview(engine::Vector3 from, engine::Vector3 forward);
  void HideMarkers();
  void Walk(Enemy& enemy);
};

}  // namespace game
