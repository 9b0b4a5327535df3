#pragma once
// Small scene components a level designer puts on decor: the engine drives them through their
// messages and scene events call their public operations; no other game code calls them.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/field_table.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/math/vector3.h"
#include "src/scene/timed_glow_groups.h"

namespace game {

// Cycles a light through the hues over real time (paused or not): at speed 1 once every 10 s.
class LightHueCycler : public engine::Behaviour {
 public:
  engine::Ref<engine::Light> light;
  float speed = 1.0f;
  float saturation = 1.0f;
  float brightness = 1.0f;

  void Update() override;

  static const engine::FieldTable<LightHueCycler> fields;
};

// Gives a decal projector its own material with a texture drawn at random.
class RandomDecalTexture : public engine::Behaviour {
 public:
  static constexpr std::string_view kTextureProperty = "_BaseMap";

  std::vector<engine::Ref<engine::Texture2D>> textures;
  engine::Ref<engine::DecalProjector> projector;
  engine::Ref<engine::Material> source_material;

  void Start() override;

  static const engine::FieldTable<RandomDecalTexture> fields;
};

// Destroys its object once it has lived longer than its lifetime (counted from each enable).
class TimedSelfDestroy : public engine::Behaviour {
 public:
  float elapsed = 0;
  float lifetime = 0;

  void OnEnable() override { ResetTimer(); }
  void ResetTimer() { elapsed = 0; }
  void Update() override;
  // The same test and step as the update, without destroying anything.
  bool HasExpired();

  static const engine::FieldTable<TimedSelfDestroy> fields;
};

// Keeps its object turned to the camera's horizontal facing and spins it about its own z axis.
class CameraFacingSpinner : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> cached_transform;
  float spin_speed = 0;  // degrees per second

  void Awake() override { cached_transform = transform(); }
  void Update() override;

  static const engine::FieldTable<CameraFacingSpinner> fields;
};

// A level object that moves along a line with a scaled line visual; once released it waits its
// delay, then hides its parent and comes back to its start.
class LineMover : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kRestingLineScale{0.1f, 1.0f, 0.1f};

  bool released = false;
  float delay = 0;
  engine::Ref<engine::Transform> line;

  void Update() override;

  static const engine::FieldTable<LineMover> fields;

 private:
  float waited_ = 0;
};

// Watches an object's height: below -2 the line mover is released and the fallen look replaces
// the standing one; at or below the reset height both are reset first.
class FallWatcher : public engine::Behaviour {
 public:
  static constexpr float kFallHeight = -2.0f;

  engine::Ref<engine::GameObject> hide_on_reset;
  engine::Ref<engine::GameObject> fallen_object;
  engine::Ref<engine::GameObject> standing_object;
  engine::Ref<engine::GameObject> watched;
  engine::Ref<engine::Transform> line_holder;
  engine::Ref<engine::Transform> line;
  float reset_height = -2000.0f;

  void Update() override;

  static const engine::FieldTable<FallWatcher> fields;
};

}  // namespace game
