/*
 * Builds the layer names, collision matrix and tags, from built-in values or from a JSON file.
 * Parsing starts from the built-in table, and each key present in the file replaces or edits its
 * own part, so an absent key keeps the default. The work is done on a local copy that reaches the
 * caller only when the whole file is valid.
 */
#include "engine/physics/physics_layers.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/app/debug.h"
#include "engine/core/runtime.h"

namespace engine::physics_detail {

// Indices 3 and 6 to 31 stay empty, which means unnamed; they still collide, since every bit of
// the matrix is set.
LayerConfig DefaultLayerConfig() {
  LayerConfig c;
  c.names[0] = "Default";
  c.names[1] = "TransparentFX";
  c.names[2] = "Ignore Raycast";
  c.names[4] = "Water";
  c.names[5] = "UI";
  c.matrix.fill(0xffffffffu);
  c.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  return c;
}

bool ParseLayerConfig(std::string_view json_text, std::string_view file_name, LayerConfig& out, std::string& error) {
  const std::string where(file_name);
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(json_text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = where + ": not a JSON object";
    return false;
  }
  LayerConfig c = DefaultLayerConfig();
  if (j.contains("layers")) {
    const auto& layers = j["layers"];
    if (!layers.is_array() || layers.size() > 32) {
      error = where + ": \"layers\" must be an array of at most 32 names";
      return false;
    }
    // The file's list replaces the built-in names entirely: layers past its end become unnamed.
    c.names = {};
    for (size_t i = 0; i < layers.size(); ++i) {
      if (!layers[i].is_string()) {
        error = where + ": layer " + std::to_string(i) + " is not a string";
        return false;
      }
      c.names[i] = layers[i].get<std::string>();
    }
  }
  // Accepts an index from 0 to 31 or a name, and gives -1 for anything else. Names are looked up
  // in c, so "layers" has to be read before the pairs. An empty string never matches an unnamed
  // layer, and of duplicate names the lowest index wins.
  auto layer_of = [&](const nlohmann::json& v) -> int {
    if (v.is_number_integer()) {
      const int n = v.get<int>();
      return n >= 0 && n < 32 ? n : -1;
    }
    if (!v.is_string()) return -1;
    const std::string name = v.get<std::string>();
    for (int i = 0; i < 32; ++i)
      if (!name.empty() && c.names[static_cast<size_t>(i)] == name) return i;
    return -1;
  };
  if (j.contains("ignore_collisions")) {
    const auto& pairs = j["ignore_collisions"];
    if (!pairs.is_array()) {
      error = where + ": \"ignore_collisions\" must be an array of layer pairs";
      return false;
    }
    for (const auto& p : pairs) {
      if (!p.is_array() || p.size() != 2) {
        error = where + ": every entry of \"ignore_collisions\" must be a pair of layers";
        return false;
      }
      const int a = layer_of(p[0]), b = layer_of(p[1]);
      if (a < 0 || b < 0) {
        error = where + ": unknown layer in \"ignore_collisions\": " + p.dump();
        return false;
      }
      // Both rows are cleared to keep the matrix symmetric. The pair [4, 5] takes bit 5 from row 4
      // (0xffffffdf) and bit 4 from row 5 (0xffffffef).
      c.matrix[static_cast<size_t>(a)] &= ~(1u << b);
      c.matrix[static_cast<size_t>(b)] &= ~(1u << a);
    }
  }
  if (j.contains("tags")) {
    const auto& tags = j["tags"];
    if (!tags.is_array()) {
      error = where + ": \"tags\" must be an array of names";
      return false;
    }
    c.tags.clear();
    for (const auto& t : tags) {
      if (!t.is_string() || t.get<std::string>().empty()) {
        error = where + ": every tag must be a non-empty string";
        return false;
      }
      c.tags.push_back(t.get<std::string>());
    }
  }
  out = std::move(c);
  return true;
}

LayerConfig LoadLayerConfig() {
  std::string root = PROJECT_CONTENT_DIR;
  // A content directory set in the running Runtime's options wins over the compiled-in one.
  if (const Runtime* rt = Runtime::current(); rt && !rt->options().content_dir.empty()) root = rt->options().content_dir;
  const std::string path = root + "/physics/layers.json";
  LayerConfig c = DefaultLayerConfig();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Physics layers: cannot read " + path + "; using the built-in layers");
    return c;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string error;
  // A failed parse leaves c untouched, so it still holds the built-in table returned below.
  if (!ParseLayerConfig(ss.str(), path, c, error)) Debug::LogError("Physics layers: " + error + "; using the built-in layers");
  return c;
}

}  // namespace engine::physics_detail
