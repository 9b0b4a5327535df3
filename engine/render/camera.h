#pragma once
// Cameras with the engine's projection maths, lights, fog, decals, post-processing volumes and
// renderer features: all state, no pixels.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/core.h"
#include "engine/math/math.h"
#include "engine/render/material.h"

namespace engine {

class Camera : public Behaviour {
 public:
  // First enabled camera, in creation order, on an object tagged MainCamera. Cached: the answer is
  // worked out again only after a camera is enabled, disabled or destroyed, or a tag changes.
  static Ref<Camera> main();

  float field_of_view() const { return field_of_view_; }  // vertical, degrees
  void set_field_of_view(float f) { field_of_view_ = f; }
  float orthographic_size() const { return orthographic_size_; }
  void set_orthographic_size(float s) { orthographic_size_ = s; }
  // Projection: orthographic (sized by orthographic_size) or perspective (by field_of_view).
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool on) { orthographic_ = on; }

  Vector3 WorldToScreenPoint(Vector3 world);  // pixels from the bottom left; z = depth along forward
  Ray ScreenPointToRay(Vector3 screen);       // from the near plane through the pixel
  Vector3 ScreenToWorldPoint(Vector3 screen);  // screen.z = distance along forward

  static constexpr float kNearClipPlane = 0.3f;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float field_of_view_ = 60;
  float orthographic_size_ = 5;
  bool orthographic_ = false;

 public:
  static const FieldTable<Camera> fields;
};

class Light : public Behaviour {
 public:
  float intensity() const { return intensity_; }
  void set_intensity(float i) { intensity_ = i; }
  Color color() const { return color_; }
  void set_color(Color c) { color_ = c; }

 private:
  float intensity_ = 1;
  Color color_{1, 1, 1, 1};

 public:
  static const FieldTable<Light> fields;
};

class RenderSettings {
 public:
  static Color fog_color() { return fog_color_; }
  static void set_fog_color(Color c) { fog_color_ = c; }
  static float fog_density() { return fog_density_; }
  static void set_fog_density(float d) { fog_density_ = d; }

 private:
  static inline Color fog_color_{0.5f, 0.5f, 0.5f, 1};
  static inline float fog_density_ = 0.01f;
};

class DecalProjector : public Behaviour {
 public:
  Ref<Material> material() const { return material_; }
  void set_material(Ref<Material> m) { material_ = m; }

 private:
  Ref<Material> material_;

 public:
  static const FieldTable<DecalProjector> fields;
};

// Editor drawing; there is no scene view, so these do nothing.
class Gizmos {
 public:
  static Color color() { return color_; }
  static void set_color(Color c) { color_ = c; }
  static void DrawWireSphere(Vector3, float) {}

 private:
  static inline Color color_{1, 1, 1, 1};
};

}  // namespace engine
