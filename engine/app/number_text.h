#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/app/culture_info.h"

namespace engine {

// Number text in a culture, with the engine's format strings. Halves round away from zero.
struct NumberText {
  // Default float text: up to 7 significant digits, scientific ("1E+07") outside 1e-5..1e7.
  static std::string Format(float value, const CultureInfo& culture);
  // "N0".."N9" (grouped), "F0".."F9" (plain), "D"/"Dn" (integers only, n = minimum digits);
  // a bare "N"/"F" has 2 decimals. Any other format, or "D" for a double, gives the default text.
  static std::string Format(double value, std::string_view format, const CultureInfo& culture);
  static std::string Format(int64_t value, std::string_view format, const CultureInfo& culture);
};

}  // namespace engine
