/*
 * Turns content paths into live objects, reading and building each at most once while its object
 * lives. Both loaders first look in one shared map of handles, then check the path, read the file
 * and store the result. The map holds handles rather than owning objects, and is emptied when a
 * runtime is created or destroyed. Failed loads return null and are tried afresh on the next call.
 */
#include "engine/core/resources.h"

#include <map>
#include <string>

#include "engine/app/debug.h"
#include "engine/core/content_loader.h"
#include "engine/core/frame_hooks.h"
#include "engine/core/serialization_internal.h"

namespace engine::detail {
namespace {

// Per runtime: every object dies with it.
std::map<std::string, Ref<Object>, std::less<>>& Cache() {
  static std::map<std::string, Ref<Object>, std::less<>> cache;
  return cache;
}
void ClearCache() { Cache().clear(); }
[[maybe_unused]] const bool resources_registered = RegisterRuntimeHook(RuntimeEvent::kCreated, 0, &ClearCache) &&
                                         RegisterRuntimeHook(RuntimeEvent::kDestroyed, 0, &ClearCache);

}  // namespace

Ref<Object> LoadAssetObject(std::string_view path) {
  std::string key = "asset:" + std::string(path);
  if (auto it = Cache().find(key); it != Cache().end()) {
    // A handle to a destroyed object tests false, so its entry is dropped and the content loaded
    // again.
    if (it->second) return it->second;
    Cache().erase(it);
  }
  if (!IsSafeContentPath(path)) {
    EngineLog(LogType::Error, "Resources: refused the path '" + std::string(path) + "'");
    return {};
  }
  std::string file = std::string(path) + ".json";
  std::string text;
  if (!ReadContentFile(file, text)) return {};
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    EngineLog(LogType::Error, "content/" + file + ": not valid JSON");
    return {};
  }
  if (doc.is_object() && doc.contains("objects")) {
    EngineLog(LogType::Error, "content/" + file + ": a scene is not an asset");
    return {};
  }
  // The object is cached as soon as the build hands it over, so a load of the same path before the
  // build returns finds it; a failed build takes the entry out again.
  ContentBuild b = BuildDocument(doc, "content/" + file, "", [&](Ref<Object> o) { Cache()[key] = o; });
  if (!b.ok()) {
    Cache().erase(key);
    LogBuildErrors(b);
    return {};
  }
  Ref<Object> result = b.asset ? b.asset : (b.roots.empty() ? Ref<Object>{} : Ref<Object>(b.roots.front()));
  Cache()[key] = result;
  return result;
}

Ref<TextAsset> LoadTextAsset(std::string_view path) {
  std::string key = "text:" + std::string(path);
  if (auto it = Cache().find(key); it != Cache().end()) {
    if (Ref<TextAsset> t = it->second.As<TextAsset>()) return t;
    Cache().erase(it);
  }
  if (!IsSafeContentPath(path)) {
    EngineLog(LogType::Error, "Resources: refused the path '" + std::string(path) + "'");
    return {};
  }
  // The first readable extension wins: with both waves.txt and waves.csv present, "waves" gives
  // the .txt.
  for (const char* ext : {".txt", ".csv", ".tsv", ".json"}) {
    std::string text;
    if (!ReadContentFile(std::string(path) + ext, text)) continue;
    Ref<TextAsset> asset = NewObject<TextAsset>();
    if (!asset) return {};
    // "data/waves" is named "waves"; a path without a slash is used whole.
    std::string name(path.substr(path.find_last_of('/') == std::string_view::npos ? 0 : path.find_last_of('/') + 1));
    asset->set_name(name);
    TextAssetAccess::SetText(*asset, std::move(text));
    Cache()[key] = asset;
    return asset;
  }
  return {};
}

}  // namespace engine::detail
