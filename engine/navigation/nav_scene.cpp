// The "navigation" section of scene files, and the content names of the navigation components.
//
//   "navigation": {
//     "agent_radius": 0.5, "agent_height": 2, "agent_climb": 0.4, "agent_slope": 45,
//     "crowd_capacity": 1024,
//     "areas": [{"name": "Water", "cost": 3}],          after Walkable, Not Walkable and Jump
//     "static": ["Arena/Floor", {"object": "Arena/Ramp", "area": "Jump"}]
//   }
// "static" lists the navigation-static objects by their name path from a root (their colliders
// feed the navmesh); an area is a name or an index. A scene without the section has no navmesh.
#include <string>
#include <vector>

#include "engine/app/debug.h"
#include "engine/core/component_registry.h"
#include "engine/core/serialization_internal.h"
#include "engine/core/content_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/navigation/nav_builder.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/navigation/off_mesh_link.h"

namespace engine {
ENGINE_COMPONENT(NavMeshAgent);
ENGINE_COMPONENT(OffMeshLink);
ENGINE_COMPONENT(NavMeshModifierVolume);
}  // namespace engine

namespace engine::navigation_detail {
namespace {

using engine::detail::Json;

// The newest live object with this name path ("Root/Child"): a scene's objects are newer than
// those kept from before it.
Ref<GameObject> FindByPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t from = 0;
  while (from <= path.size()) {
    const size_t slash = path.find('/', from);
    const size_t end = slash == std::string::npos ? path.size() : slash;
    parts.push_back(path.substr(from, end - from));
    from = end + 1;
  }
  Ref<GameObject> found;
  for (const Ref<GameObject>& root : Object::FindObjectsOfType<GameObject>(true)) {
    if (root->transform()->parent() || root->name() != parts[0]) continue;
    Ref<Transform> at = root->transform();
    for (size_t i = 1; at && i < parts.size(); ++i) {
      Ref<Transform> next;
      for (int c = 0; c < at->child_count(); ++c) {
        if (at->GetChild(c)->name() == parts[i]) {
          next = at->GetChild(c);
          break;
        }
      }
      at = next;
    }
    if (at) found = at->game_object();
  }
  return found;
}

class SectionReader {
 public:
  explicit SectionReader(const std::string& file) : file_(file) {}

  void Error(const std::string& what) {
    ok_ = false;
    Debug::LogError(file_ + ": navigation: " + what);
  }
  bool ok() const { return ok_; }

  void Float(const Json& j, const char* key, float& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number()) return Error(std::string("'") + key + "': expected a number");
    out = j[key].get<float>();
  }
  void Int(const Json& j, const char* key, int& out) {
    if (!j.contains(key)) return;
    if (!j[key].is_number_integer()) return Error(std::string("'") + key + "': expected an integer");
    out = j[key].get<int>();
  }
  // An area by name or index; -1 when it names none.
  int Area(const Json& j, const NavMeshBuildSettings& s) {
    if (j.is_number_integer()) {
      const int i = j.get<int>();
      if (i >= 0 && i < static_cast<int>(s.areas.size())) return i;
    } else if (j.is_string()) {
      for (size_t i = 0; i < s.areas.size(); ++i) {
        if (s.areas[i].name == j.get<std::string>()) return static_cast<int>(i);
      }
    }
    Error("unknown area " + j.dump());
    return -1;
  }

 private:
  std::string file_;
  bool ok_ = true;
};

void ReadSection(std::string_view scene, const Json& section, const std::string& file) {
  if (section.is_null()) {
    ClearNavMesh();
    return;
  }
  SectionReader r(file);
  if (!section.is_object()) {
    r.Error("expected an object");
    ClearNavMesh();
    return;
  }
  NavMeshBuildSettings s;
  for (const auto& [key, value] : section.items()) {
    static const char* const kKeys[] = {"agent_radius", "agent_height", "agent_climb", "agent_slope",
                                        "crowd_capacity", "areas", "static"};
    bool known = false;
    for (const char* k : kKeys) known |= key == k;
    if (!known) r.Error("unknown key '" + key + "'");
  }
  r.Float(section, "agent_radius", s.agent_radius);
  r.Float(section, "agent_height", s.agent_height);
  r.Float(section, "agent_climb", s.agent_climb);
  r.Float(section, "agent_slope", s.agent_slope);
  r.Int(section, "crowd_capacity", s.crowd_capacity);
  if (s.crowd_capacity < 1) r.Error("'crowd_capacity' must be at least 1");
  if (section.contains("areas")) {
    const Json& areas = section["areas"];
    if (!areas.is_array()) r.Error("'areas' must be a list");
    for (const Json& a : areas.is_array() ? areas : Json::array()) {
      if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) {
        r.Error("an area needs a \"name\"");
        continue;
      }
      NavArea area{a["name"].get<std::string>(), 1};
      r.Float(a, "cost", area.cost);
      if (s.areas.size() >= 16) {
        r.Error("more than 16 areas");
        break;
      }
      s.areas.push_back(area);
    }
  }
  std::vector<std::pair<Ref<GameObject>, int>> statics;
  if (section.contains("static")) {
    const Json& list = section["static"];
    if (!list.is_array()) r.Error("'static' must be a list");
    for (const Json& e : list.is_array() ? list : Json::array()) {
      const Json& path = e.is_object() && e.contains("object") ? e["object"] : e;
      if (!path.is_string()) {
        r.Error("a static entry is a name path or {\"object\": path, \"area\": area}");
        continue;
      }
      const int area = e.is_object() && e.contains("area") ? r.Area(e["area"], s) : 0;
      const Ref<GameObject> object = FindByPath(path.get<std::string>());
      if (!object) {
        r.Error("no object '" + path.get<std::string>() + "'");
        continue;
      }
      if (area >= 0) statics.emplace_back(object, area);
    }
  }
  if (!r.ok()) {
    // Damaged settings give no mesh rather than a mesh built from half of them.
    Debug::LogError("NavMesh of scene '" + std::string(scene) + "' not built: its navigation settings are invalid");
    ClearNavMesh();
    return;
  }
  for (const auto& [object, area] : statics) SetNavigationStatic(object, true, area);
  BuildSceneNavMesh(scene, s);
}

[[maybe_unused]] const bool g_section = engine::detail::RegisterSceneSection("navigation", &ReadSection);

}  // namespace
}  // namespace engine::navigation_detail
