/*
 * Turns JSON text into engine objects for tests. The loaders share Build, which parses, wraps a
 * bare object where needed and passes the document to the content builder; they report its errors
 * as test failures, while ContentErrors returns them to the caller.
 */
#include "engine/testing/json_fixture.h"

#include <gtest/gtest.h>

#include "engine/core/content_loader.h"
#include "engine/core/lifecycle.h"
#include "engine/core/serialization_internal.h"

namespace engine::testing {
namespace {

using detail::Json;

// Wraps a bare OBJECT into the document kind the loader expects.
Json Document(std::string_view text, const char* kind) {
  // With exceptions off, bad JSON gives a discarded value; that is no object, so it passes through
  // unwrapped for Build to report.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_object() && !doc.contains("objects") && !doc.contains("prefab") && !doc.contains("asset")) {
    Json wrapped;
    if (std::string_view(kind) == "scene") {
      // For a scene, {"name": "A"} becomes {"objects": [{"name": "A"}]}; for a prefab it becomes
      // {"prefab": {"name": "A"}}.
      wrapped["objects"] = Json::array({doc});
    } else {
      wrapped[kind] = doc;
    }
    return wrapped;
  }
  return doc;
}

detail::ContentBuild Build(std::string_view text, const char* kind, const std::string& file) {
  Json doc = Document(text, kind);
  if (doc.is_discarded()) {
    detail::ContentBuild out;
    out.errors.push_back(file + ": not valid JSON");
    return out;
  }
  return detail::BuildDocument(doc, file, kind);
}

}  // namespace

std::vector<Ref<GameObject>> LoadObjects(std::string_view json) {
  detail::ContentBuild b = Build(json, "scene", "fixture.json");
  for (const std::string& e : b.errors) ADD_FAILURE() << e;
  if (!b.ok()) return {};
  detail::WakeObjects(b.roots);
  return b.roots;
}

Ref<GameObject> LoadObject(std::string_view json) {
  std::vector<Ref<GameObject>> roots = LoadObjects(json);
  if (roots.size() != 1) {
    // No roots gives null without a failure here, as LoadObjects has already reported any content
    // errors.
    if (!roots.empty()) ADD_FAILURE() << "the fixture has " << roots.size() << " roots, not one";
    return {};
  }
  return roots.front();
}

Ref<GameObject> LoadPrefab(std::string_view json) {
  detail::ContentBuild b = Build(json, "prefab", "fixture.json");
  for (const std::string& e : b.errors) ADD_FAILURE() << e;
  if (!b.ok() || b.roots.empty()) return {};
  return b.roots.front();
}

std::vector<std::string> ContentErrors(std::string_view json, const std::string& file) {
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) return {file + ": not valid JSON"};
  // Unlike in Build, the document goes in as written, so a bare object is not wrapped.
  detail::ContentBuild b = detail::BuildDocument(doc, file, "");
  for (const Ref<GameObject>& r : b.roots) Object::Destroy(r);
  if (b.asset) Object::Destroy(b.asset);
  return b.errors;
}

}  // namespace engine::testing
