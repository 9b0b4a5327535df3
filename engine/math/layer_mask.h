#pragma once
// 32-bit layer masks (bit i = layer i) and the process-wide layer-name table.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int v) : value(v) {}
  constexpr operator int() const { return value; }

  // Mask with the bit of each named layer; unknown names add no bit.
  static int GetMask(std::initializer_list<std::string_view> names);
  // Index of the named layer, -1 when no layer has that name (an empty name never matches).
  static int NameToLayer(std::string_view name);
  // Replaces the layer-name table (filled from content); an empty entry is an unnamed layer.
  static void SetLayerNames(const std::array<std::string, 32>& names);
  // The current table; until set: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  static const std::array<std::string, 32>& layer_names();
};

}  // namespace engine
