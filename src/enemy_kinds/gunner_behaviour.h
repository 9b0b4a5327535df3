#pragma once
// The gunner: a walking enemy that chases the player over the navmesh and, once he stands in its
// attack box and its line of fire, stops, turns to him and fires one coloured shot from the enemy
// manager's pool of kind 11. The shot and the end of the attack are events of its attack
// animation. Beside it, the coloured shot (recoloured by its shooter, its damage set by the game
// mode) and the component that gives particle systems a random preset colour.
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "src/enemies/clone_list.h"
#include "src/enemies/enemy_behaviour.h"
#include "src/enemies/enemy_projectile.h"

namespace game {

// The gunner's tuning; a value of 0 or less keeps the default.
struct GunnerTuning {
  float speedFactor = 0;      // multiplies the kind's move speed; also the animator's second float
  float size = 0;             // attack range = cast distance = size; the attack box 2 x size wide and deep
  float projectileSpeed = 0;  // 15 by default
  float animParam = 0;        // the animator's first float

  static const engine::FieldTable<GunnerTuning> fields;
};

enum class GunnerState : int { Chase = 0, Attack = 2, Recover = 3 };

class GunnerBehaviour : public EnemyBehaviour {
 public:
  static constexpr int kProjectilePool = 11;
  static constexpr int kMinimapIcon = 7;
  static constexpr float kDefaultProjectileSpeed = 15.0f;
  // Animator parameters.
  static constexpr std::string_view kAttackTrigger = "Attack";
  static constexpr std::string_view kRunTrigger = "Run";
  static constexpr std::string_view kAnimParameter = "Variant";
  static constexpr std::string_view kSpeedFactorParameter = "SpeedFactor";

  engine::MinMaxGradient projectileGradient;
  engine::Color projectileLightColor{1, 1, 1, 1};
  GunnerTuning tuning;
  engine::Ref<Enemy> rider;  // carried in the prefab; brought to life by ActivateRider
  engine::Ref<engine::Transform> muzzle;
  engine::Ref<engine::GameObject> muzzleFlash;
  engine::Ref<engine::Transform> attackBox;
  float attackRange = 5.0f;
  float castDistance = 5.0f;
  float recoverTime = 0.45f;
  engine::Ref<engine::AudioSource> fireAudio;
  engine::Ref<engine::AudioSource> voiceAudio;
  CloneList<engine::Ref<engine::AudioClip>> voiceClips;
  ChaseState chaseState{0, 0};
  GunnerState state = GunnerState::Chase;
  float stateTimer = 0;
  bool initialised = false;

  void Init(engine::Ref<Enemy> enemy) override;
  void Tick(engine::Ref<Enemy> enemy) override;
  void PrefetchTick() const override { attackBox.PrefetchSlot(); }
  // Animation events.
  void Fire();
  void BeginRecover();
  void HideMuzzleFlash();
  void PlayVoice();
  // A scene event of the prefab.
  void ActivateRider();

  static const engine::FieldTable<GunnerBehaviour> fields;
  static const engine::MessageTable<GunnerBehaviour> messages;
};

class ColoredEnemyProjectile : public EnemyProjectile {
 public:
  static constexpr int kStrongModeKind = 16;  // every shot hurts for 40
  static constexpr int kWeakModeKind = 12;    // every shot hurts for 15

  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  engine::Ref<engine::Light> glowLight;
  engine::Ref<engine::TrailRenderer> trail;

  // The game mode's damage first, then the base set-up.
  void Awake() override;
  void SetColors(const engine::MinMaxGradient& gradient, engine::Color light);

  static const engine::FieldTable<ColoredEnemyProjectile> fields;
};

class RandomParticleColor : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

  void Start() override { Apply(); }
  // Each listed system gets its own random preset colour.
  void Apply();

  static const engine::FieldTable<RandomParticleColor> fields;
};

}  // namespace game
