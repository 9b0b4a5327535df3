#pragma once
// Colour to text conversions.

#include <string>

#include "engine/math/color.h"

namespace engine {

struct ColorUtility {
  // "RRGGBB" in upper-case hex; each channel is round(clamp01(c) * 255), NaN as 0.
  static std::string ToHtmlStringRGB(Color c);
};

}  // namespace engine
