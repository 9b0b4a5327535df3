/*
 * Converts hue, saturation and value to RGB by splitting the hue circle into six sectors, and
 * formats colours as hex text through Channel, which maps a float to 0..255.
 */
#include <cmath>

#include "engine/math/color.h"
#include "engine/math/color_utility.h"

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
  Color c{v, v, v, 1};
  if (s != 0.0f) {
    // Hue is circular: values outside [0,1) (a cycling hue) wrap instead of falling off the table.
    float wrapped = h - std::floor(h);
    // A tiny negative hue such as -1e-9 rounds to exactly 1 after wrapping; NaN and infinite hues
    // also land here.
    if (!(wrapped >= 0.0f && wrapped < 1.0f)) wrapped = 0.0f;
    float sector_f = wrapped * 6.0f;
    int sector = static_cast<int>(std::floor(sector_f));
    if (sector > 5) sector = 5;
    float f = sector_f - static_cast<float>(sector);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    // For h = 0.5, s = 1, v = 1: sector 3, f = 0, p = 0, q = 1, giving (0, 1, 1).
    switch (sector) {
      case 0: c = {v, t, p, 1}; break;
      case 1: c = {q, v, p, 1}; break;
      case 2: c = {p, v, t, 1}; break;
      case 3: c = {p, q, v, 1}; break;
      case 4: c = {t, p, v, 1}; break;
      default: c = {v, p, q, 1}; break;
    }
  }
  if (!hdr) {
    c.r = Mathf::Clamp01(c.r);
    c.g = Mathf::Clamp01(c.g);
    c.b = Mathf::Clamp01(c.b);
  }
  return c;
}

namespace {

int Channel(float f) {
  float x = Mathf::Clamp01(f);
  // NaN passes the clamp and would round to INT_MIN, indexing outside kHex.
  if (std::isnan(x)) return 0;
  return Mathf::RoundToInt(x * 255.0f);
}

}  // namespace

std::string ColorUtility::ToHtmlStringRGB(Color c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(6, '0');
  int channels[3] = {Channel(c.r), Channel(c.g), Channel(c.b)};
  for (int i = 0; i < 3; ++i) {
    out[i * 2] = kHex[channels[i] >> 4];
    out[i * 2 + 1] = kHex[channels[i] & 15];
  }
  return out;
}

}  // namespace engine
