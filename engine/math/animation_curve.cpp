/*
 * Keeps keys in time order and evaluates a curve by blending the two keys around t with cubic
 * Hermite weights. The binary search in Evaluate relies on the order set_keys establishes.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
  // A NaN time would break the ordering the sort and the segment search rely on.
  std::erase_if(keys, [](const Keyframe& k) { return std::isnan(k.time); });
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  const Keyframe& first = keys_.front();
  const Keyframe& last = keys_.back();
  // Negated so that a NaN t also ends here instead of reaching the search, which needs a key on
  // either side of t.
  if (!(t > first.time)) return first.value;
  if (t >= last.time) return last.value;
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& k1 = *next;
  const Keyframe& k0 = *(next - 1);
  float dt = k1.time - k0.time;  // > 0: k0.time <= t < k1.time
  float m0 = k0.out_tangent * dt;
  float m1 = k1.in_tangent * dt;
  // At s = 0 the weight h10 is 0, and 0 times an infinite slope would give NaN.
  if (!std::isfinite(m0) || !std::isfinite(m1)) return k0.value;
  float s = (t - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace engine
