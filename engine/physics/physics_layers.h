#pragma once
// Private to engine/physics: the layer names, collision matrix and tags read from content.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::physics_detail {

struct LayerConfig {
  std::array<std::string, 32> names;
  std::array<uint32_t, 32> matrix;  // row i: layers that layer i collides with
  std::vector<std::string> tags;
};

// The engine's built-in table: the five named layers, everything colliding, the built-in tags.
LayerConfig DefaultLayerConfig();
// Parses a layers file; on a malformed file logs an error naming it and returns false (out untouched).
bool ParseLayerConfig(std::string_view json_text, std::string_view file_name, LayerConfig& out, std::string& error);
// Reads content/physics/layers.json, falling back to the built-in table with an error line.
LayerConfig LoadLayerConfig();

}  // namespace engine::physics_detail
