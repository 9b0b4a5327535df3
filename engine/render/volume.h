#pragma once
// Post-processing volumes and renderer features: content-authored switches and parameters.
#include <span>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace engine {

// One overridable parameter of a volume component.
template <class T>
struct VolumeParameter {
  bool override_state = false;
  T value{};
  static inline const FieldTable<VolumeParameter> fields{{"override_state", &VolumeParameter::override_state},
                                                         {"value", &VolumeParameter::value}};
};

class VolumeComponent : public Object {
 public:
  bool active = true;
};

// Darkened screen edges.
class Vignette : public VolumeComponent {
 public:
  VolumeParameter<float> intensity, smoothness;
  static const FieldTable<Vignette> fields;
};

// Colour grading; saturation runs from -100 (grey) to 100.
class ColorAdjustments : public VolumeComponent {
 public:
  VolumeParameter<float> saturation;
  static const FieldTable<ColorAdjustments> fields;
};

class VolumeProfile : public Object {
 public:
  // The profile's first component of type T.
  template <class T>
  bool TryGet(Ref<T>& out) const {
    for (const auto& c : components) {
      if (Ref<T> t = c.template As<T>()) {
        out = t;
        return true;
      }
    }
    out = Ref<T>{};
    return false;
  }

  std::vector<Ref<VolumeComponent>> components;
  static const FieldTable<VolumeProfile> fields;
};

class Volume : public Behaviour {
 public:
  Ref<VolumeProfile> profile() const { return profile_; }


 private:
  Ref<VolumeProfile> profile_;

 public:
  static const FieldTable<Volume> fields;
};

class ScriptableRendererFeature : public Object {
 public:
  bool is_active() const { return active_; }
  void SetActive(bool a) { active_ = a; }

 private:
  bool active_ = true;

 public:
  static const FieldTable<ScriptableRendererFeature> fields;
};

// The renderer's feature list: the content asset `render/renderer_features`.
class RendererData : public Object {
 public:
  std::vector<Ref<ScriptableRendererFeature>> features;
  static const FieldTable<RendererData> fields;
};

class RenderPipeline {
 public:
  // The game renderer's features, in content order; empty when the content has none.
  static std::span<const Ref<ScriptableRendererFeature>> renderer_features();
  static constexpr const char* kRendererDataPath = "render/renderer_features";
};

}  // namespace engine
