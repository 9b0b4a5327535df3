// Instantiate of a 20-object prefab (fields copied through the field tables, internal references
// remapped, every Awake and OnEnable run), reported per object.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/core.h"

namespace bench_content {

using namespace engine;

// Builds one prefab from generated JSON, then times the cloning of it. PrefabJson writes the text
// with the name of Part and the keys of its field table, so a renamed type or field has to change
// in both places. BM_InstantiatePrefab20 turns that text into a prefab once, while a Runtime is
// alive, and clones it in the timed loop, destroying the clones in batches with the timer paused.
class Part : public Behaviour {
 public:
  int hp = 10;
  float speed = 1.5f;
  std::string label = "part";
  Vector3 offset{0, 1, 0};
  Ref<Transform> anchor;
  Ref<GameObject> root;
  std::vector<Ref<Transform>> links;
  // Left out of the field table, so it is not among the fields listed for copying.
  int awakened = 0;
  void Awake() override { ++awakened; }
  static inline const FieldTable<Part> fields{{"hp", &Part::hp},         {"speed", &Part::speed},
                                              {"label", &Part::label},   {"offset", &Part::offset},
                                              {"anchor", &Part::anchor}, {"root", &Part::root},
                                              {"links", &Part::links}};
};
ENGINE_COMPONENT(Part);

// Root, four arms of four segments each, and three more under the root: 20 objects, each with a
// Part whose references point inside the prefab.
std::string PrefabJson() {
  auto part = [](std::ostringstream& o, const std::string& anchor) {
    o << R"({"type": "Part", "fields": {"hp": 3, "label": "seg", "anchor": {"object": ")" << anchor
      << R"("}, "root": {"object": "Root"}, "links": [{"object": "Root"}, {"object": ")" << anchor << R"("}]}})";
  };
  std::ostringstream o;
  o << R"({"prefab": {"name": "Root", "components": [)";
  part(o, "Root");
  o << R"(], "children": [)";
  for (int a = 0; a < 4; ++a) {
    std::ostringstream path;
    // Grows with each segment, since a segment is the child of the one before: in arm 0 the second
    // is Root/A0S0/A0S1.
    path << "Root";
    if (a > 0) o << ",";
    for (int s = 0; s < 4; ++s) {
      std::ostringstream name;
      name << "A" << a << "S" << s;
      path << "/" << name.str();
      o << R"({"name": ")" << name.str() << R"(", "transform": {"position": [0, 0, 1]}, "components": [)";
      part(o, path.str());
      o << R"(], "children": [)";
    }
    // The arm's four segments are still open inside one another, so their children arrays and
    // objects close together here.
    for (int s = 0; s < 4; ++s) o << "]}";
  }
  for (int e = 0; e < 3; ++e) {
    o << R"(, {"name": "E)" << e << R"(", "components": [)";
    part(o, "Root");
    o << "]}";
  }
  o << "]}}";
  return o.str();
}

void BM_InstantiatePrefab20(benchmark::State& state) {
  RuntimeOptions options;
  options.echo_log = false;
  Runtime runtime(options);
  detail::ContentBuild build = detail::BuildText(PrefabJson(), "bench prefab", "prefab");
  if (!build.ok() || build.roots.empty()) {
    state.SkipWithError(build.errors.empty() ? "no prefab" : build.errors.front().c_str());
    return;
  }
  Ref<GameObject> prefab = build.roots.front();
  // Each object carries one Part, so counting them gives 1 + 4 * 4 + 3 = 20.
  int objects = static_cast<int>(prefab->GetComponentsInChildren<Part>(true).size());
  std::vector<Ref<GameObject>> clones;
  int in_batch = 0;
  for (auto _ : state) {
    clones.push_back(Object::Instantiate(prefab));
    // Caps the live clones at 256, which is 5,120 objects.
    if (++in_batch == 256) {
      // Destruction is deferred to the frame end: clear a batch outside the timed region.
      state.PauseTiming();
      for (const Ref<GameObject>& c : clones) Object::Destroy(c);
      clones.clear();
      runtime.Step(1.0f / 60.0f);
      in_batch = 0;
      state.ResumeTiming();
    }
  }
  state.counters["objects"] = objects;
  // An inverted rate is the time per object: 1,000 iterations of 20 objects in 0.1 s are 200,000
  // per second, so 5 microseconds each.
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InstantiatePrefab20)->Unit(benchmark::kMicrosecond);

}  // namespace bench_content
