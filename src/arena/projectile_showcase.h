#pragma once
// A developer scene for looking at launched props and their effects; no menu or run loads it and
// no game code calls into it. The bench (CameraZoomPreview) fires the current prefab while the left
// mouse button is held and steps through its prefabs and cameras with keys; the props
// (LaunchedProp) fly along their forward axis with a random spread; the launcher is turned to the
// mouse by MouseAimer and animated or shaken on each shot by AnimationOrShake.
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/coroutine.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/ray.h"
#include "engine/math/vector3.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"

namespace game {

// Turns its object towards the mouse: along the view ray to what it hits, or in a screen plane.
class MouseAimer : public engine::Behaviour {
 public:
  static constexpr float kTick = 0.01f;  // seconds between two aims

  float max_distance = 100.0f;
  bool aim_2d = false;
  engine::Ray aim_ray;
  engine::Vector3 aim_direction{0, 0, 1};
  engine::Quaternion aim_rotation = engine::Quaternion::identity();
  engine::Ref<engine::Camera> view_camera;

  engine::Vector3 GetDirection() const { return aim_direction; }
  engine::Quaternion GetRotation() const { return aim_rotation; }
  void SetAim2D(bool on) { aim_2d = on; }
  void SetCamera(engine::Ref<engine::Camera> camera) { view_camera = camera; }
  // Starts the aim loop, which runs while the aimer has a camera.
  void StartAiming();
  void AimAt(engine::Ref<engine::GameObject> target, engine::Vector3 point);

  static const engine::FieldTable<MouseAimer> fields;

 private:
  engine::Coroutine AimLoop();
  void AimOnce();
};

// A launched prop: flies with a spread, plays its launch and impact looks, stops at its first hit
// and goes one frame later.
class LaunchedProp : public engine::Behaviour {
 public:
  // Props pass through what carries this tag: the other props, which carry it too.
  static constexpr std::string_view kIgnoreTag = "Projectile";
  static constexpr float kShrinkStep = 0.1f;
  static constexpr float kShrinkTick = 0.01f;

  float speed = 10.0f;
  float accuracy = 100.0f;  // percent, 100 = exact; the spread once started
  float fire_rate = 4.0f;   // shots per second on the bench
  engine::Ref<engine::GameObject> launch_effect;
  engine::Ref<engine::GameObject> impact_effect;
  engine::Ref<engine::AudioClip> launch_clip;
  engine::Ref<engine::AudioClip> impact_clip;
  std::vector<engine::Ref<engine::GameObject>> detach_on_hit;
  engine::Vector3 deviation{0, 0, 0};
  bool has_hit = false;
  engine::Ref<engine::Rigidbody> rigid_body;

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  // Destroys the prop after the delay; with a child and a delay, the child shrinks away first.
  engine::Coroutine RemoveAfter(float delay);

  static const engine::FieldTable<LaunchedProp> fields;

 private:
  // An effect instance with the forward it is given, gone after its particle system's duration.
  static void PlayEffect(const engine::Ref<engine::GameObject>& prefab, engine::Vector3 at, engine::Quaternion rotation);
};

// Plays the launcher's animation on a shot, or shakes it when it has none.
class AnimationOrShake : public engine::Behaviour {
 public:
  static constexpr float kMagnitude = 0.25f;
  static constexpr float kDuration = 0.1f;
  static constexpr float kStepWait = 0.1f;
  static constexpr float kLastStep = 0.01f;

  engine::Ref<engine::Animation> animation;

  void Awake() override { animation = GetComponent<engine::Animation>(); }
  void PlayOrShake();
  static void StartShake(AnimationOrShake& host, float magnitude, float duration);
  engine::Coroutine Shake(float magnitude, float duration);

  static const engine::FieldTable<AnimationOrShake> fields;
};

class CameraZoomPreview : public engine::Behaviour {
 public:
  static constexpr float kOrthoStep = 0.5f, kOrthoMax = 10.0f, kOrthoMin = 4.0f;
  static constexpr float kFovStep = 5.0f, kFovMax = 101.0f, kFovMin = 20.0f;

  bool aim_2d = false;
  bool animate_holder = false;
  engine::Ref<engine::TMP_Text> label;
  engine::Ref<MouseAimer> aimer;
  engine::Ref<engine::GameObject> spawn_point;
  engine::Ref<engine::GameObject> camera_rig;
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  int prefab_index = 0;
  float next_fire_time = 0;
  engine::Ref<engine::GameObject> current_prefab;
  std::vector<engine::Ref<engine::Camera>> cameras;
  std::vector<engine::Ref<engine::Camera>> child_cameras;
  engine::Ref<engine::Camera> single_camera;

  void Start() override;
  void Update() override;
  void Fire();
  void NextPrefab();
  void PreviousPrefab();
  void CycleCamera();
  void ZoomOut() { Zoom(true); }
  void ZoomIn() { Zoom(false); }
  void ToggleAnimateHolder() { animate_holder = !animate_holder; }

  static const engine::FieldTable<CameraZoomPreview> fields;

 private:
  void ShowPrefab();
  void Zoom(bool out);
};

}  // namespace game
