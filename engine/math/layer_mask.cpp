/*
 * Maps layer names to bit indices and masks through one shared table, which SetLayerNames
 * overwrites in place, so references from layer_names show the new names.
 */
#include "engine/math/layer_mask.h"

#include <cstdint>

namespace engine {

namespace {

// Function-local so that code running during static initialisation sees the defaults.
std::array<std::string, 32>& LayerNameTable() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are empty strings, so an empty name would otherwise match layer 3 of the
  // defaults.
  if (name.empty()) return -1;
  const auto& names = LayerNameTable();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // Unknown names give -1, which must not be a shift count; the unsigned 1 lets layer 31 use the
    // top bit.
    if (layer >= 0) mask |= std::uint32_t{1} << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::SetLayerNames(const std::array<std::string, 32>& names) { LayerNameTable() = names; }

const std::array<std::string, 32>& LayerMask::layer_names() { return LayerNameTable(); }

}  // namespace engine
