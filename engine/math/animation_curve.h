#pragma once
// Keyed float curves (from content), evaluated as cubic Hermite segments.

#include <initializer_list>
#include <utility>
#include <vector>

namespace engine {

// Tangents are slopes (value per second) entering and leaving the key; an infinite one holds the
// segment at its start value.
struct Keyframe {
  float time = 0, value = 0, in_tangent = 0, out_tangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys) { set_keys(keys); }
  explicit AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

  const std::vector<Keyframe>& keys() const { return keys_; }
  // Keeps the keys sorted by time (stable for equal times); keys with a NaN time are dropped.
  void set_keys(std::vector<Keyframe> keys);

  // Value at time t: 0 with no keys, the end values outside the keyed range.
  float Evaluate(float t) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
